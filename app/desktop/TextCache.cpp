/*
 * Keeps drawn strings as textures so that a string in steady use is rasterised once. Create starts
 * SDL2_ttf and proves that both faces open; Get then builds a key and returns the held texture or
 * renders a new one through Font, which keeps opened fonts by face and size. Get stamps entries
 * with the frame counter, and EndFrame compares those stamps before advancing it, so it belongs
 * after a frame's Get calls.
 */
#include "desktop/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace vesk::desktop {

std::unique_ptr<TextCache> TextCache::Create(const FontFiles& fonts, std::string* error) {
  if (TTF_Init() != 0) {
    if (error) *error = std::string("SDL2_ttf init failed: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<TextCache> cache(new TextCache());
  cache->files_ = fonts;
  for (bool bold : {false, true}) {
    if (!cache->Font(bold, 32)) {
      if (error) *error = "cannot open font " + (bold ? fonts.bold : fonts.regular) + ": " + cache->lastError_ +
                          " (is fonts-dejavu-core installed?)";
      return nullptr;  // the destructor balances TTF_Init
    }
  }
  return cache;
}

TextCache::~TextCache() {
  entries_.clear();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  // Fonts must be closed while SDL2_ttf is still running, so this comes last.
  TTF_Quit();
}

TTF_Font* TextCache::Font(bool bold, int pixelSize) {
  // The face sits in bit 32, above the size: regular 32 gives 0x20, bold 32 gives 0x100000020.
  const std::uint64_t key = (static_cast<std::uint64_t>(bold) << 32) | static_cast<std::uint32_t>(pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), pixelSize);
  if (!font) {
    lastError_ = TTF_GetError();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(key, font);
  return font;
}

const TextTexture* TextCache::Get(std::string_view text, bool bold, int pixelSize, int wrapPixels, TextAlignH align) {
  if (text.empty()) return nullptr;
  // Clamping before the key is built lets sizes 2 and 4 share one entry.
  pixelSize = std::clamp(pixelSize, 4, 512);
  wrapPixels = std::max(wrapPixels, 0);
  std::string key;
  key.reserve(text.size() + 24);
  // Bold 32, wrap 200, centred "Hi" gives b32/200/1|Hi; the text comes last, so slashes in it
  // cannot blur the fields.
  key.append(bold ? "b" : "r").append(std::to_string(pixelSize)).append("/").append(std::to_string(wrapPixels));
  key.append("/").append(std::to_string(static_cast<int>(align))).append("|").append(text);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(bold, pixelSize);
  if (!font) return nullptr;
  // Alignment is state of the shared font, so it is set again before each render.
  TTF_SetFontWrappedAlign(font, align == TextAlignH::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlignH::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                              : TTF_WRAPPED_ALIGN_RIGHT);
  const std::string utf8(text);
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPixels));
  if (!rendered) {
    lastError_ = std::string("cannot render text: ") + TTF_GetError();
    return nullptr;
  }
  // GL_RGBA reads bytes R, G, B, A; on little-endian SDL calls that layout ABGR8888.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) {
    lastError_ = std::string("cannot convert text surface: ") + SDL_GetError();
    return nullptr;
  }
  TextTexture entry;
  SDL_LockSurface(rgba);
  entry.texture = GpuTexture::FromRgba(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h,
                                       TextureFilter::Linear, rgba->pitch / 4);
  SDL_UnlockSurface(rgba);
  entry.width = rgba->w;
  entry.height = rgba->h;
  entry.lastUsed = frame_;
  SDL_FreeSurface(rgba);
  // Map nodes stay put on rehash, so the pointer holds until EndFrame erases the entry.
  return &entries_.emplace(std::move(key), std::move(entry)).first->second;
}

void TextCache::EndFrame(int frames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With 120 frames, a string last used in frame 10 goes when frame_ is 130; the floor of 1
    // keeps strings used in the current frame.
    if (frame_ - it->second.lastUsed >= static_cast<std::uint64_t>(std::max(frames, 1))) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace vesk::desktop
