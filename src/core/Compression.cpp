/*
 * Packs a byte block into a gzip stream and unpacks gzip or zlib streams, each in one call over
 * the whole input. Both directions run zlib in a loop over an output buffer that grows when full,
 * count the bytes really written and cut the buffer to that count at the end. Only Z_STREAM_END
 * counts as success, and each exit after a successful init frees the zlib state.
 */
#include "Compression.h"

#include "platform/LogSink.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

namespace Compression {

namespace {

constexpr int kGzipWindowBits = 15 + 16;       // 32 KB window, gzip wrapper
constexpr int kDetectWindowBits = 15 + 32;     // 32 KB window, gzip or zlib header
constexpr int kMemoryLevel = 8;
constexpr qsizetype kCompressStep = 16384;
constexpr qsizetype kMaxZlibLength = std::numeric_limits<uInt>::max();

// The stream's own message comes first, then the caller's fallback, then zlib's general text for
// the result code.
void logZlibError(const z_stream &stream, int result, const char *fallback)
{
    const char *message = stream.msg ? stream.msg : fallback;
    if (!message)
        message = zError(result);
    logLine("Error: %s", message);
}

// Points the stream's output at the unused rest of buffer.
void setOutput(z_stream &stream, QByteArray &buffer, qsizetype used)
{
    // The pointer is taken anew on each pass because a resize may move the buffer.
    stream.next_out = reinterpret_cast<Bytef *>(buffer.data()) + used;
    stream.avail_out = static_cast<uInt>(std::min(buffer.size() - used, kMaxZlibLength));
}

} // namespace

std::optional<QByteArray> compressData(const QByteArray &data)
{
    if (data.isEmpty())
        return data;
    // zlib takes one input block of at most 4 GB here; a longer one would be cut.
    if (data.size() > kMaxZlibLength) {
        logLine("Error: %s", "data block too large to compress");
        return std::nullopt;
    }

    // Zeroed allocator fields make zlib use its default memory functions.
    z_stream stream{};
    int result = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits,
                              kMemoryLevel, Z_DEFAULT_STRATEGY);
    if (result != Z_OK) {
        logZlibError(stream, result, nullptr);
        return std::nullopt;
    }
    // The cast only satisfies zlib's non-const input pointer; deflate reads the input and does not
    // write to it.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());

    QByteArray output;
    qsizetype written = 0;
    try {
        do {
            // Grows only when full. A result of 20000 bytes fills the first 16384, grows the
            // buffer to 32768, writes 3616 more and is then cut to 20000.
            if (written >= output.size())
                output.resize(output.size() + kCompressStep);
            setOutput(stream, output, written);
            const uInt space = stream.avail_out;
            result = deflate(&stream, Z_FINISH);
            // Counted from the space offered in this pass, which setOutput may have capped below
            // the free rest of the buffer.
            written += space - stream.avail_out;
        } while (stream.avail_out == 0 && (result == Z_OK || result == Z_BUF_ERROR));
    } catch (const std::bad_alloc &) {
        deflateEnd(&stream);
        logLine("Error: %s", "out of memory while compressing");
        return std::nullopt;
    }

    if (result != Z_STREAM_END) {
        logZlibError(stream, result, nullptr);
        deflateEnd(&stream);
        return std::nullopt;
    }
    deflateEnd(&stream);
    output.truncate(written);
    return output;
}

std::optional<QByteArray> uncompressGZip(const QByteArray &data)
{
    if (data.isEmpty())
        return data;
    if (data.size() > kMaxZlibLength) {
        logLine("Error: %s", "data block too large to uncompress");
        return std::nullopt;
    }

    z_stream stream{};
    // The input is set before inflateInit2, as zlib expects these fields to be initialized by
    // then.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    int result = inflateInit2(&stream, kDetectWindowBits);
    if (result != Z_OK) {
        logZlibError(stream, result, nullptr);
        return std::nullopt;
    }

    // The buffer starts at one and a half times the input and grows by half the
    // input; at least one byte, so that even the shortest input makes progress.
    const qsizetype step = std::max<qsizetype>(data.size() / 2, 1);
    QByteArray output;
    qsizetype produced = 0;
    try {
        output.resize(data.size() + data.size() / 2);
        do {
            // inflate needs free output to go on: without it a full buffer would give Z_BUF_ERROR
            // and look like truncated input. For 100 input bytes the buffer starts at 150 and
            // grows by 50.
            if (produced >= output.size())
                output.resize(output.size() + step);
            setOutput(stream, output, produced);
            const uInt space = stream.avail_out;
            result = inflate(&stream, Z_SYNC_FLUSH);
            produced += space - stream.avail_out;
        } while (result == Z_OK);
    } catch (const std::bad_alloc &) {
        inflateEnd(&stream);
        logLine("Error: %s", "out of memory while uncompressing");
        return std::nullopt;
    }

    if (result != Z_STREAM_END) {
        // Z_BUF_ERROR here means the input ended before the stream did.
        logZlibError(stream, result,
                     result == Z_BUF_ERROR ? "compressed data is truncated" : nullptr);
        inflateEnd(&stream);
        return std::nullopt;
    }
    if (inflateEnd(&stream) != Z_OK) {
        logLine("Error: %s", "compressed stream did not end cleanly");
        return std::nullopt;
    }
    output.truncate(produced);
    return output;
}

} // namespace Compression
