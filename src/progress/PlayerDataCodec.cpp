#include "progress/PlayerDataCodec.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "engine/storage/TextGuard.h"

namespace {

using vesk::Json;

// Keys a record object lacked while it was read; they keep their defaults.
thread_local std::vector<std::string>* tMissing = nullptr;

// A mismatch between the text and the record; the message starts with the key path.
struct DecodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An empty path stands for the top-level value, which the message then calls "record". A nested
// failure reads like "listWinTrack[2].count: missing".
[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
  throw DecodeError((path.empty() ? std::string("record") : path) + ": " + problem);
}

// The root has an empty path, so its keys get no leading dot: "" with "coin" gives "coin", while
// "curOutfit" with "icon" gives "curOutfit.icon".
std::string Key(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Found(const Json& j) { return std::string("found ") + j.type_name(); }

// Writers. Forward-declared so the templates see every overload.
void Write(Json& j, std::int32_t value);
void Write(Json& j, bool value);
void Write(Json& j, const std::string& value);
void Write(Json& j, const StyleData& value);
template <class E>
  requires std::is_enum_v<E>
void Write(Json& j, E value);
template <class T>
void Write(Json& j, const std::vector<T>& list);
template <vesk::JsonRecord T>
void Write(Json& j, const T& record);

void Write(Json& j, std::int32_t value) { j = value; }
void Write(Json& j, bool value) { j = value; }
void Write(Json& j, const std::string& value) { j = value; }
void Write(Json& j, const StyleData& value) { j = PlayerDataCodec::StyleToJson(value); }

// Enumerations are saved as their underlying number, so renumbering an enumerator changes the
// meaning of texts already saved.
template <class E>
  requires std::is_enum_v<E>
void Write(Json& j, E value) {
  j = static_cast<std::underlying_type_t<E>>(value);
}

template <class T>
void Write(Json& j, const std::vector<T>& list) {
  // Set before the loop so that an empty list is saved as [] and not as null, which the list
  // reader rejects.
  j = Json::array();
  for (const T& item : list) {
    Json element;
    Write(element, item);
    j.push_back(std::move(element));
  }
}

template <vesk::JsonRecord T>
void Write(Json& j, const T& record) {
  j = Json::object();
  // The comma fold runs left to right, so the keys are created in Fields() order.
  std::apply([&](const auto&... field) { (Write(j[field.name], record.*(field.member)), ...); }, T::Fields());
}

// Readers: strict, so only what the writer could have produced is accepted.
void Read(const Json& j, std::int32_t& out, const std::string& path);
void Read(const Json& j, bool& out, const std::string& path);
void Read(const Json& j, std::string& out, const std::string& path);
void Read(const Json& j, StyleData& out, const std::string& path);
template <class E>
  requires std::is_enum_v<E>
void Read(const Json& j, E& out, const std::string& path);
template <class T>
void Read(const Json& j, std::vector<T>& out, const std::string& path);
template <vesk::JsonRecord T>
void Read(const Json& j, T& out, const std::string& path);

void Read(const Json& j, std::int32_t& out, const std::string& path) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(hi)) Fail(path, "integer " + std::to_string(v) + " is beyond 32 bits");
    out = static_cast<std::int32_t>(v);
  } else if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v < lo || v > hi) Fail(path, "integer " + std::to_string(v) + " is beyond 32 bits");
    out = static_cast<std::int32_t>(v);
  } else if (j.is_number_float()) {
    // 5.0 is still a whole number; anything else is not something the writer produced.
    const double v = j.get<double>();
    if (!std::isfinite(v) || v != std::trunc(v) || v < lo || v > hi)
      Fail(path, "expected a 32-bit integer, found " + vesk::Excerpt(j.dump()));
    out = static_cast<std::int32_t>(v);
  } else {
    Fail(path, "expected an integer, " + Found(j));
  }
}

void Read(const Json& j, bool& out, const std::string& path) {
  if (!j.is_boolean()) Fail(path, "expected true or false, " + Found(j));
  out = j.get<bool>();
}

void Read(const Json& j, std::string& out, const std::string& path) {
  if (!j.is_string()) Fail(path, "expected a string, " + Found(j));
  out = j.get<std::string>();
}

template <class E>
  requires std::is_enum_v<E>
void Read(const Json& j, E& out, const std::string& path) {
  // Goes through the integer reader first, so a text or an oversized number fails there with its
  // own message; FromInt then only has to refuse numbers that match no enumerator.
  std::int32_t number = 0;
  Read(j, number, path);
  auto value = FromInt<E>(number);
  if (!value) Fail(path, std::to_string(number) + " is not a " + std::string(EnumTypeName<E>()) + " value");
  out = *value;
}

template <class T>
void Read(const Json& j, std::vector<T>& out, const std::string& path) {
  if (!j.is_array()) Fail(path, "expected a list, " + Found(j));
  // Filled aside and moved into `out` at the end, so a bad element leaves the caller's list as it
  // was.
  std::vector<T> list;
  list.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    T item{};
    Read(j[i], item, path + "[" + std::to_string(i) + "]");
    list.push_back(std::move(item));
  }
  out = std::move(list);
}

// A key the record has but the text lacks (saved before the field existed, or lost) keeps the
// default the caller left in `out`; a present key must hold what the writer could have written.
template <class M>
bool ReadKey(const Json& object, const char* key, M& out, const std::string& path) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (tMissing) tMissing->push_back(Key(path, key));
    return false;
  }
  Read(*it, out, Key(path, key));
  return true;
}

template <vesk::JsonRecord T>
void Read(const Json& j, T& out, const std::string& path) {
  if (!j.is_object()) Fail(path, "expected an object, " + Found(j));
  std::apply([&](const auto&... field) { (ReadKey(j, field.name, out.*(field.member), path), ...); }, T::Fields());
}

void Read(const Json& j, StyleData& out, const std::string& path) {
  if (!j.is_object()) Fail(path, "expected a style object, " + Found(j));
  StyleData s;
  ReadKey(j, "type", s.type, path);
  ReadKey(j, "styleId", s.styleId, path);
  ReadKey(j, "currency", s.currency, path);
  ReadKey(j, "icon", s.icon, path);
  ReadKey(j, "name", s.name, path);
  ReadKey(j, "starRequired", s.starRequired, path);
  ReadKey(j, "titTxt", s.titTxt, path);
  ReadKey(j, "effectTemplate", s.effectTemplate, path);
  ReadKey(j, "skinColorCode", s.skinColorCode, path);
  ReadKey(j, "emoType", s.emoType, path);
  ReadKey(j, "shirtType", s.shirtType, path);
  ReadKey(j, "skirtType", s.skirtType, path);
  ReadKey(j, "hairType", s.hairType, path);
  ReadKey(j, "shoeType", s.shoeType, path);
  out = std::move(s);
}

}  // namespace

// Called by the StyleData overload of Write, which is how curOutfit and curEffect get into the
// saved record.
vesk::Json PlayerDataCodec::StyleToJson(const StyleData& style) {
  Json j = Json::object();
  Write(j["type"], style.type);
  Write(j["styleId"], style.styleId);
  Write(j["currency"], style.currency);
  Write(j["icon"], style.icon);
  Write(j["name"], style.name);
  Write(j["starRequired"], style.starRequired);
  Write(j["titTxt"], style.titTxt);
  Write(j["effectTemplate"], style.effectTemplate);
  Write(j["skinColorCode"], style.skinColorCode);
  Write(j["emoType"], style.emoType);
  Write(j["shirtType"], style.shirtType);
  Write(j["skirtType"], style.skirtType);
  Write(j["hairType"], style.hairType);
  Write(j["shoeType"], style.shoeType);
  return j;
}

std::string PlayerDataCodec::ToJson(const PlayerData& data) {
  Json j;
  Write(j, data);
  // Keys of a newer build go back as they came, after ours, so an older build never erases them.
  if (data.unknownKeys.is_object())
    for (const auto& [key, value] : data.unknownKeys.items())
      if (!j.contains(key)) j[key] = value;
  // Replace rather than throw on a stray byte in a text: a save must never fail over a name.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool PlayerDataCodec::Parse(std::string_view text, PlayerData& out, std::string& error,
                            std::vector<std::string>* missingKeys) {
  if (std::string deep = vesk::JsonDepthError(text); !deep.empty()) {
    error = "not a player record: " + deep;
    return false;
  }
  Json j;
  try {
    j = Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    error = std::string("not valid JSON: ") + vesk::Excerpt(e.what(), 160);
    return false;
  }
  std::vector<std::string> missing;
  tMissing = &missing;
  struct Reset {
    ~Reset() { tMissing = nullptr; }
  } reset;
  try {
    PlayerData data;
    Read(j, data, "");
    // Some keys may be missing; none at all means this is not a player record.
    std::size_t known = 0;
    std::apply([&](const auto&... field) { ((known += j.contains(field.name) ? 1 : 0), ...); }, PlayerData::Fields());
    if (known == 0) {
      error = "record: none of the player record's keys is present";
      return false;
    }
    data.unknownKeys = Json::object();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      bool ours = false;
      std::apply([&](const auto&... field) { ((ours = ours || key == field.name), ...); }, PlayerData::Fields());
      if (!ours) data.unknownKeys[key] = it.value();
    }
    out = std::move(data);
    if (missingKeys) *missingKeys = std::move(missing);
    return true;
  } catch (const DecodeError& e) {
    error = vesk::Excerpt(e.what(), 200);
    return false;
  }
}
