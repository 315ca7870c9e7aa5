/*
 * Tests that gzip data made by compressData comes back unchanged from uncompressGZip, that zlib
 * streams are read as well, and that cut or damaged input gives no value and one logged error.
 * Inputs are chosen by how well they compress, since that decides how far the compressed and plain
 * lengths lie apart.
 */
#include "core/Compression.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <random>

using namespace Qt::StringLiterals;

namespace {

QByteArray randomBytes(qsizetype size, unsigned seed)
{
    // A fixed seed gives the same bytes on each run. Such data hardly compresses, so the
    // compressed length stays near the size asked for.
    std::mt19937 random(seed);
    QByteArray data(size, Qt::Uninitialized);
    for (char &byte : data)
        byte = static_cast<char>(random());
    return data;
}

QByteArray zlibWrapped(const QByteArray &data)
{
    // compressBound gives the largest length the result can have; compress2 replaces it with the
    // real one, to which the buffer is then cut.
    uLongf size = compressBound(data.size());
    QByteArray out(size, Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size,
              reinterpret_cast<const Bytef *>(data.constData()), data.size(), 6);
    out.truncate(size);
    return out;
}

// Data gives no value and logs one error line.
void expectRejected(const QByteArray &data)
{
    // Has to exist before the call, or the error line would be missed.
    LogCapture capture;
    EXPECT_EQ(Compression::uncompressGZip(data), std::nullopt);
    ASSERT_EQ(capture.lines().size(), 1);
    EXPECT_TRUE(capture.lines().first().startsWith(u"Error: "_s))
        << capture.lines().first().toStdString();
}

} // namespace

TEST(Compression, GzipRoundTrips)
{
    // The last case is 4 MiB of one letter, which shrinks to a few kilobytes, so its output far
    // outgrows any guess based on the input length.
    const struct {
        const char *name;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"one byte", QByteArray("x")},
        {"text", QByteArray("Act one. The hero leaves home.\n").repeated(40)},
        {"below one output step", randomBytes(12000, 1)},
        {"compressed beyond one output step", randomBytes(100000, 2)},
        {"many times its compressed length", QByteArray(4 << 20, 'z')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> compressed = Compression::compressData(c.data);
        ASSERT_TRUE(compressed);
        if (!c.data.isEmpty()) {
            EXPECT_TRUE(compressed->startsWith("\x1f\x8b"));      // gzip magic
        }
        EXPECT_EQ(Compression::uncompressGZip(*compressed), c.data);
    }
}

TEST(Compression, AcceptsZlibStreams)
{
    const QByteArray data = QByteArray("scene card ").repeated(1000);
    EXPECT_EQ(Compression::uncompressGZip(zlibWrapped(data)), data);
}

TEST(Compression, RejectsTruncatedStreams)
{
    // The random half fills most of the compressed stream, so a cut at half its length falls
    // inside the body.
    const QByteArray data = randomBytes(50000, 3) + QByteArray(50000, 'a');
    const QByteArray compressed = *Compression::compressData(data);
    // A plain gzip header takes 10 bytes and the trailer 8, so the cuts at 10 and at 4 from the
    // end leave a header alone and a whole body without its length field.
    for (qsizetype length : {qsizetype(1), qsizetype(10), compressed.size() / 2,
                             compressed.size() - 4, compressed.size() - 1}) {
        SCOPED_TRACE(length);
        expectRejected(compressed.first(length));
    }
}

TEST(Compression, RejectsDamagedAndUncompressedData)
{
    QByteArray damaged = *Compression::compressData(QByteArray("outline ").repeated(5000));
    const qsizetype middle = damaged.size() / 2;
    // An exclusive or with a value other than zero is sure to change the byte.
    damaged[middle] = static_cast<char>(damaged[middle] ^ 0x55);
    {
        SCOPED_TRACE("damaged body");
        expectRejected(damaged);
    }
    QByteArray badChecksum = *Compression::compressData(QByteArray("beat sheet"));
    // The trailer holds four bytes of checksum and then four of length, so the sixth byte from the
    // end is the third of the checksum. The body still unpacks correctly, and only the comparison
    // can reveal the damage.
    const qsizetype crcByte = badChecksum.size() - 6;      // inside the trailer's CRC-32
    badChecksum[crcByte] = static_cast<char>(badChecksum[crcByte] ^ 1);
    {
        SCOPED_TRACE("damaged checksum");
        expectRejected(badChecksum);
    }
    {
        SCOPED_TRACE("plain text");
        expectRejected(QByteArray("not compressed at all"));
    }
}
