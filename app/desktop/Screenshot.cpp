/*
 * Moves RGBA8 pictures between the GL framebuffer, image files and memory. Capture and Load both
 * fill a tightly packed buffer, and SavePng and At rely on that layout: row y starts at byte y *
 * width * 4. Only Capture touches GL, so it needs a current context.
 */
#include "desktop/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace vesk::desktop {

Screenshot Screenshot::Capture(int width, int height) {
  Screenshot s;
  if (width <= 0 || height <= 0) return s;
  s.width_ = width;
  s.height_ = height;
  s.pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::vector<std::uint8_t> bottomUp(s.pixels_.size());
  // Rows must arrive without padding, because the copy below steps by exactly width * 4 bytes.
  // Both settings are context state and stay changed after the call.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // GL returns the bottom row first; with height 3, output row 0 comes from source row 2.
    std::memcpy(&s.pixels_[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height - 1 - y) * row],
                row);
  }
  for (std::size_t i = 3; i < s.pixels_.size(); i += 4) s.pixels_[i] = 255;
  return s;
}

std::optional<Screenshot> Screenshot::Load(const std::string& path, std::string* error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand each image to RGBA; `channels` only receives the file's own
  // count.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = "cannot read image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?");
    return std::nullopt;
  }
  Screenshot s;
  s.width_ = w;
  s.height_ = h;
  s.pixels_.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return s;
}

bool Screenshot::SavePng(const std::string& path, std::string* error) const {
  if (pixels_.empty()) {
    if (error) *error = "nothing to save: the screenshot is empty";
    return false;
  }
  // A bare file name has an empty parent, so there is no folder to create.
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) {
      if (error) *error = "cannot create folder " + parent.string() + ": " + ec.message();
      return false;
    }
  }
  if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
    if (error) *error = "cannot write " + path + " (is the folder writable?)";
    return false;
  }
  return true;
}

Pixel Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // In an image 10 wide, x = 2, y = 1 gives (10 + 2) * 4 = byte 48.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

}  // namespace vesk::desktop
