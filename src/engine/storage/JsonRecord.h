#pragma once
// Records to and from JSON by field name, keys in declaration order.
//
// A record lists its fields once:
//   struct WinTrack {
//     ThemePool theme{};
//     int count = 0;
//     static constexpr auto Fields() {
//       return std::tuple{vesk::Field("theme", &WinTrack::theme), vesk::Field("count", &WinTrack::count)};
//     }
//   };
// and then converts with nlohmann as any other type (`Json j = record; j.get_to(record);`), nested
// records and lists of records included. Reading fills the existing record: keys present overwrite
// their field (a nested record or list is replaced whole), absent keys keep the field's value,
// unknown keys are ignored. Types with their own to_json/from_json work alongside.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <concepts>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/TextGuard.h"

namespace vesk {

/// The JSON value type of the game: keeps keys in insertion order.
using Json = nlohmann::ordered_json;

/// One named field of a record: the JSON key and the member it maps to.
template <class C, class M>
struct FieldRef {
  const char* name;
  M C::*member;
};

/// Names a member for a record's Fields() list.
template <class C, class M>
constexpr FieldRef<C, M> Field(const char* name, M C::*member) {
  return {name, member};
}

/// A type that lists its fields through `static constexpr auto Fields()`.
template <class T>
concept JsonRecord = requires { std::tuple_size<decltype(T::Fields())>::value; };

namespace json_detail {

// A float written through double prints as 0.10000000149011612; the shortest text that reads back
// as the same float keeps files readable and stable.
inline double FloatForJson(float f) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

template <class M>
void WriteValue(Json& out, const M& value) {
  if constexpr (std::is_same_v<M, float>) {
    out = FloatForJson(value);
  } else if constexpr (std::is_same_v<M, std::vector<float>>) {
    out = Json::array();
    for (float f : value) out.push_back(FloatForJson(f));
  } else {
    out = value;
  }
}

// nlohmann converts any number to an integer field with a plain cast, so 1e20 or 4294967296 would
// land as a wrapped or undefined value; such a number is refused instead.
template <class M>
void CheckIntegerFits(const Json& j) {
  if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
    using L = std::numeric_limits<M>;
    bool fits = true;
    if (j.is_number_unsigned()) {
      fits = j.get<std::uint64_t>() <= static_cast<std::uint64_t>(L::max());
    } else if (j.is_number_integer()) {
      const auto v = j.get<std::int64_t>();
      fits = L::is_signed ? (v >= static_cast<std::int64_t>(L::min()) && v <= static_cast<std::int64_t>(L::max()))
                          : (v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(L::max()));
    } else if (j.is_number_float()) {
      const double v = j.get<double>();
      fits = std::isfinite(v) && v == std::trunc(v) && v >= static_cast<double>(L::min()) &&
             v < static_cast<double>(L::max()) + 1.0;
    }
    if (!fits) throw std::out_of_range(j.dump() + " does not fit a " + std::to_string(sizeof(M) * 8) + "-bit integer");
  }
}

}  // namespace json_detail

/// Writes every field of `record` into a JSON object, in the order Fields() lists them.
template <JsonRecord T>
void RecordToJson(Json& out, const T& record) {
  out = Json::object();
  std::apply([&](const auto&... field) { (json_detail::WriteValue(out[field.name], record.*(field.member)), ...); },
             T::Fields());
}

namespace json_detail {

// One pass over the fields present in `in`; with Apply false it only converts (to find errors).
template <bool Apply, JsonRecord T>
void FillPass(T& record, const Json& in) {
  if (!in.is_object())
    throw std::runtime_error(std::string("expected a JSON object, found ") + in.type_name());
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              auto it = in.find(field.name);
              if (it == in.end()) return;
              using M = std::remove_cvref_t<decltype(record.*(field.member))>;
              try {
                json_detail::CheckIntegerFits<M>(*it);
                // get<M>() builds a fresh value: nested records and lists replace, never merge.
                M value = it->template get<M>();
                if constexpr (Apply) record.*(field.member) = std::move(value);
              } catch (const std::exception& e) {
                throw std::runtime_error(std::string("field \"") + field.name + "\": " + e.what());
              }
            }(),
            ...);
      },
      T::Fields());
}

}  // namespace json_detail

/// Fills `record` from the object `in`: present keys overwrite, absent keys keep their value.
/// All or nothing: every present field is converted first, so a value of the wrong type throws
/// std::runtime_error (naming the field) before anything is written.
template <JsonRecord T>
void FillRecord(T& record, const Json& in) {
  json_detail::FillPass<false>(record, in);
  json_detail::FillPass<true>(record, in);
}

/// The record as JSON text; `indent` < 0 gives one line.
template <class T>
std::string ToJsonText(const T& record, int indent = -1) {
  Json j = record;
  return j.dump(indent);
}

/// Parses `text` and fills `record` from it, all or nothing: on any error `record` is left as it
/// was and `error` says why (for types with their own from_json this needs a copyable T).
/// Returns whether the record was filled.
template <class T>
bool FillFromJsonText(T& record, std::string_view text, std::string& error) {
  if (error = JsonDepthError(text); !error.empty()) return false;
  Json j;
  try {
    j = Json::parse(text);
  } catch (const std::exception& e) {
    error = Excerpt(e.what(), 200);
    return false;
  }
  try {
    if constexpr (JsonRecord<T>) {
      FillRecord(record, j);  // all or nothing by itself, no copy needed
    } else if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
      T copy = record;
      j.get_to(copy);
      record = std::move(copy);
    } else {
      j.get_to(record);
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

/// A new T read from `text` (fields absent from the text keep T's defaults), or nothing.
template <class T>
std::optional<T> ParseJsonAs(std::string_view text, std::string& error) {
  T value{};
  if (!FillFromJsonText(value, text, error)) return std::nullopt;
  return value;
}

}  // namespace vesk

namespace nlohmann {

/// Lets nlohmann convert every JsonRecord (also as list elements and nested fields).
template <vesk::JsonRecord T>
struct adl_serializer<T, void> {
  template <class BasicJson>
  static void to_json(BasicJson& j, const T& record) {
    if constexpr (std::is_same_v<BasicJson, vesk::Json>) {
      vesk::RecordToJson(j, record);
    } else {
      vesk::Json ordered;
      vesk::RecordToJson(ordered, record);
      j = BasicJson::parse(ordered.dump());
    }
  }
  template <class BasicJson>
  static void from_json(const BasicJson& j, T& record) {
    if constexpr (std::is_same_v<BasicJson, vesk::Json>) {
      vesk::FillRecord(record, j);
    } else {
      vesk::FillRecord(record, vesk::Json::parse(j.dump()));
    }
  }
};

}  // namespace nlohmann
