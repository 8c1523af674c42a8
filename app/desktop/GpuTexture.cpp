#include "desktop/GpuTexture.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <utility>

namespace vesk::desktop {

GpuTexture::~GpuTexture() {
  if (id_) glDeleteTextures(1, &id_);
}

// The source keeps its old width and height, so test for emptiness by the id and not by the size.
GpuTexture::GpuTexture(GpuTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

GpuTexture& GpuTexture::operator=(GpuTexture&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

GpuTexture GpuTexture::FromRgba(const std::uint8_t* pixels, int width, int height, TextureFilter filter,
                                int rowPixels) {
  GpuTexture t;
  if (!pixels || width <= 0 || height <= 0) return t;
  glGenTextures(1, &t.id_);
  t.width_ = width;
  t.height_ = height;
  glBindTexture(GL_TEXTURE_2D, t.id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // This is context-wide state: left set, it would make later uploads read their rows with this
  // stride, hence the reset to 0 after the upload.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels > 0 ? rowPixels : 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  switch (filter) {
    case TextureFilter::Mipmapped:
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      break;
    case TextureFilter::Linear:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      break;
    case TextureFilter::Nearest:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      break;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

std::optional<GpuTexture> GpuTexture::Load(const std::string& path, std::string* error) {
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes stb_image expand grey or RGB files to the RGBA layout FromRgba
  // expects.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = "cannot read image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?");
    return std::nullopt;
  }
  GpuTexture t = FromRgba(data, w, h, TextureFilter::Mipmapped);
  // glTexImage2D has already copied the pixels, so the buffer can go.
  stbi_image_free(data);
  return t;
}

unsigned CreateWhitePixelTexture() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

}  // namespace vesk::desktop
