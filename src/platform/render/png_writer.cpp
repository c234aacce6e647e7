/*
 * Converts RGBA8 images to and from PNG bytes and writes them to disk. Encoding collects the
 * library's output in a byte vector; decoding first walks the chunk structure and only then hands
 * the bytes to the decoder. WritePng encodes before it touches the disk, writes a temporary file
 * beside the target and renames it as the last step, so each failure returns with a reason and
 * leaves the target as it was.
 */
#include "platform/render/png_writer.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace engine {
namespace {

const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores its integers most significant byte first; assembling them by shifts works on any host
// byte order.
std::uint32_t Get32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The decoder does not check chunk CRCs, so a damaged file could decode to
// wrong pixels: every chunk's CRC is checked here first, the chunks must fill
// the file exactly, start with IHDR and end with IEND.
bool ChunksIntact(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
  bool first = true;
  for (std::size_t at = 8; at < bytes.size();) {
    // A chunk takes at least 12 bytes: 4 of length, 4 of type and 4 of CRC around its data.
    if (bytes.size() - at < 12) return false;
    std::uint32_t size = Get32(&bytes[at]);
    // Compares against what remains instead of adding to size, so a huge length cannot overflow.
    // The check above guarantees that the subtraction does not wrap.
    if (size > bytes.size() - at - 12) return false;
    const std::uint8_t* type = &bytes[at + 4];
    // The CRC covers the type and the data but not the length field, hence size + 4 starting at
    // type.
    uLong crc = crc32(0, type, static_cast<uInt>(size + 4));
    if (Get32(type + 4 + size) != static_cast<std::uint32_t>(crc)) return false;
    if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
    first = false;
    at += 12 + size;
    // `at` is already past this chunk, so equality means IEND closes the file exactly.
    if (std::memcmp(type, "IEND", 4) == 0) return at == bytes.size();
  }
  return false;
}

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
  // The encoder gets only a pointer and the dimensions, so a pixel buffer of the wrong size must
  // be rejected here or it would read out of bounds.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return {};
  std::vector<std::uint8_t> out;
  if (!stbi_write_png_to_func(&Append, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4))
    return {};
  return out;
}

bool DecodePng(const std::vector<std::uint8_t>& bytes, RgbaImage& out) {
  if (!ChunksIntact(bytes) || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  int width = 0, height = 0, channels = 0;
  // The final 4 requests RGBA whatever the file holds; `channels` receives the file's own count
  // and is not used.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) return false;
  // `out` is written only after decoding succeeded, so a refused file leaves it unchanged.
  out.width = width;
  out.height = height;
  out.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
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
  // The error is not checked here: if the directory is missing, opening the temporary file fails
  // and reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string temp = path + ".tmp";
  {
    // The enclosing block closes the stream before the rename, since Windows can refuse to rename
    // an open file.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) {
      error = "cannot open '" + temp + "' for writing";
      return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Forces buffered bytes out so that a full disk shows up in the check below, before the
    // rename.
    f.flush();
    if (!f) {
      error = "cannot write '" + temp + "'";
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    // The message is built before the cleanup, because remove reuses and overwrites ec.
    error = "cannot move the screenshot into '" + path + "': " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
