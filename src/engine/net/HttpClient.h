#pragma once
// HTTP GET through libcurl, blocking or on a worker thread.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk {

/// Response headers in arrival order, looked up by name ignoring case.
class HttpHeaders {
 public:
  /// Adds one header line's name and value.
  void Add(std::string name, std::string value) { entries_.emplace_back(std::move(name), std::move(value)); }
  /// The first value of `name` (any case), or nothing.
  std::optional<std::string> Get(std::string_view name) const;
  /// Every value of `name` (any case), in arrival order.
  std::vector<std::string> GetAll(std::string_view name) const;
  bool Has(std::string_view name) const { return Get(name).has_value(); }
  const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  /// Appends to the last value (a folded continuation line).
  void AppendToLast(std::string_view more);

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

/// What a GET returned: the status, headers and body of the final response, or an error.
struct HttpResponse {
  long status = 0;      ///< HTTP status code; 0 when no response arrived
  HttpHeaders headers;  ///< headers of the final response (after redirects)
  std::string body;
  std::string error;    ///< empty when a response arrived (whatever its status)
  /// A response arrived (a 404 is a response too; check `status`).
  bool IsOk() const { return error.empty(); }
};

/// A request running on a worker thread. Dropping the handle does not wait for the request;
/// the worker finishes on its own and its result is discarded.
class HttpPending {
 public:
  struct State {
    std::atomic<bool> done{false};
    HttpResponse response;  // written by the worker before `done` is released
  };
  HttpPending() = default;
  explicit HttpPending(std::shared_ptr<State> state) : state_(std::move(state)) {}
  /// Whether the answer (or the error) is in; poll once per frame.
  bool Ready() const { return state_ && state_->done.load(std::memory_order_acquire); }
  /// The response; only valid once Ready() (returns an error response before that).
  HttpResponse Take();
  bool Valid() const { return state_ != nullptr; }

 private:
  std::shared_ptr<State> state_;
};

/// GET requests for the game's few network needs (the clock check, remote values).
class HttpClient {
 public:
  /// Default cap on a response body; larger bodies fail instead of filling memory.
  static constexpr std::size_t kDefaultMaxBody = 8u << 20;

  /// Blocking GET of an http or https `url`, giving up after `timeout` (connect plus transfer).
  /// Follows up to 5 redirects; loopback addresses never go through a proxy.
  static HttpResponse Get(std::string_view url, std::chrono::milliseconds timeout,
                          std::size_t maxBodyBytes = kDefaultMaxBody);
  /// The same GET on a worker thread.
  static HttpPending GetAsync(std::string url, std::chrono::milliseconds timeout,
                              std::size_t maxBodyBytes = kDefaultMaxBody);
};

}  // namespace vesk
