/*
 * Converts between RGBA pixels and PNG bytes, with zlib doing the compression and the checksums.
 * EncodePng() puts a filter byte before each row, compresses the result and wraps it in chunks;
 * DecodePng() walks the chunks and undoes those steps. WritePng() encodes first, so an image that
 * cannot be encoded touches nothing on disk, then writes a temporary file and renames it.
 */
#include "platform/render/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // PNG integers are big-endian: 0x00000102 goes out as 00 00 01 02.
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

std::uint32_t Get32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t size) {
  Put32(out, static_cast<std::uint32_t>(size));
  // The length field counts the data alone, while the CRC also covers the four type bytes, so the
  // checksum starts here, after the length.
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
  Put32(out, static_cast<std::uint32_t>(crc));
}

const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return {};
  std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> raw;
  // One extra byte per row holds the filter type: a 2x2 image has a stride of 8 and takes 18
  // bytes.
  raw.reserve((stride + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter: none
    const std::uint8_t* row = image.pixels.data() + stride * y;
    raw.insert(raw.end(), row, row + stride);
  }
  // compressBound gives the worst-case size. compress2 then overwrites packedSize with the real
  // one, and the buffer is trimmed to it.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
  packed.resize(packedSize);

  std::vector<std::uint8_t> out(kSignature, kSignature + 8);
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(image.width));
  Put32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  Chunk(out, "IHDR", header.data(), header.size());
  Chunk(out, "IDAT", packed.data(), packed.size());
  Chunk(out, "IEND", nullptr, 0);
  return out;
}

bool DecodePng(const std::vector<std::uint8_t>& bytes, RgbaImage& out) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
  std::vector<std::uint8_t> packed;
  int width = 0, height = 0;
  // A chunk has 12 bytes around its data: length, type and CRC. Chunk types other than IHDR and
  // IDAT are stepped over.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    std::uint32_t size = Get32(&bytes[at]);
    if (at + 12 + size > bytes.size()) return false;
    const std::uint8_t* type = &bytes[at + 4];
    const std::uint8_t* data = &bytes[at + 8];
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (size != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) return false;
      width = static_cast<int>(Get32(data));
      height = static_cast<int>(Get32(data + 4));
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // One zlib stream may be split over several IDAT chunks, so their data is joined before
      // decompression.
      packed.insert(packed.end(), data, data + size);
    }
    at += 12 + size;
  }
  if (width <= 0 || height <= 0) return false;
  std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> raw((stride + 1) * height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // rawSize goes in as the capacity and comes back as the decoded length; a stream that is too
  // short for the stated dimensions is refused.
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return false;
  out.width = width;
  out.height = height;
  out.pixels.resize(stride * height);
  for (int y = 0; y < height; ++y) {
    if (raw[(stride + 1) * y] != 0) return false;  // only unfiltered rows, as written here
    std::memcpy(&out.pixels[stride * y], &raw[(stride + 1) * y + 1], stride);
  }
  return true;
}

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
  std::vector<std::uint8_t> bytes = EncodePng(image);
  if (bytes.empty()) {
    error = "cannot encode an image of " + std::to_string(image.width) + "x" + std::to_string(image.height);
    return false;
  }
  std::filesystem::path target(path);
  std::error_code ec;
  // The result in ec is not tested here; if the directory is missing, opening the file below fails
  // and reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string temp = path + ".tmp";
  {
    // The stream lives in its own scope so that the file is closed before the rename.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) {
      error = "cannot open '" + temp + "' for writing";
      return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out buffered write errors while they can still be reported.
    f.flush();
    if (!f) {
      error = "cannot write '" + temp + "'";
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    // The message is built before the cleanup below reuses ec.
    error = "cannot move the screenshot into '" + path + "': " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
