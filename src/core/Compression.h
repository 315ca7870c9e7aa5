#pragma once

#include <QByteArray>

#include <optional>

// gzip compression of data blocks through zlib.
namespace Compression {

// data as one gzip stream (default level, 32 KB window). Empty data is answered
// unchanged. std::nullopt, with an "Error: %s" log line, when zlib fails.
std::optional<QByteArray> compressData(const QByteArray &data);

// The data of a gzip or zlib stream. Empty data is answered unchanged. Data that
// is not one complete valid stream (damaged, truncated, or not compressed at all)
// gives std::nullopt and an "Error: %s" log line, never the part that did inflate.
// Bytes behind the end of the stream are ignored.
std::optional<QByteArray> uncompressGZip(const QByteArray &data);

} // namespace Compression
