/*
 * Performs HTTP GETs, each on a curl handle of its own, and reports a failure as text in the
 * response. Get blocks while curl feeds two callbacks, OnHeader and OnBody, which fill the
 * response through a Transfer on Get's stack. GetAsync runs the same Get on a detached thread and
 * hands the result over through a state shared with the HttpPending handle. The worker writes the
 * response before it sets the done flag, and Take reads the response only after seeing that flag.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#ifndef VESK_VERSION
#define VESK_VERSION "dev"
#endif

namespace vesk {

namespace {

// The sizes are compared first because std::equal is given no end for `b`. The bytes are unsigned
// because std::tolower is undefined for negative values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The result is a view into the caller's text. Line ends are cut only at the back, where curl's
// header lines carry their CR LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

struct Transfer {
  HttpResponse* response;
  std::size_t maxBody;
  bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Checked before appending, so the body never grows past the cap: with maxBody 10 and 8 bytes
  // held, a chunk of 2 is kept and a chunk of 3 ends the transfer.
  if (t->response->body.size() + n > t->maxBody) {
    t->tooLarge = true;
    return 0;  // makes curl stop with CURLE_WRITE_ERROR
  }
  t->response->body.append(data, n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  std::string_view line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line: an interim (100) or redirected response came before; keep only the last.
    t->response->headers.Clear();
    return n;
  }
  // Must come before the search for a colon, since a folded line may contain one and would be
  // taken for a new header.
  if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    t->response->headers.AppendToLast(Trim(line));
    return n;
  }
  // Only the first colon splits, so "Date: 10:20:30" gives "Date" and "10:20:30".
  auto colon = line.find(':');
  if (colon == std::string_view::npos) return n;  // the blank line that ends the headers
  t->response->headers.Add(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  return n;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
  for (const auto& [k, v] : entries_)
    if (EqualsIgnoreCase(k, name)) return v;
  return std::nullopt;
}

std::vector<std::string> HttpHeaders::GetAll(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& [k, v] : entries_)
    if (EqualsIgnoreCase(k, name)) out.push_back(v);
  return out;
}

void HttpHeaders::AppendToLast(std::string_view more) {
  if (entries_.empty()) return;
  entries_.back().second += " ";
  entries_.back().second += more;
}

// Moves the response out, so take it once; Ready() stays true afterwards. A default-made handle
// has no state and gets the error too.
HttpResponse HttpPending::Take() {
  if (!Ready()) {
    HttpResponse r;
    r.error = "HttpPending::Take called before the request finished; poll Ready() first";
    return r;
  }
  return std::move(state_->response);
}

HttpResponse HttpClient::Get(std::string_view url, std::chrono::milliseconds timeout, std::size_t maxBodyBytes) {
  HttpResponse response;
  std::string u(url);
  if (u.empty()) {
    response.error = "HTTP GET: empty address; set the server address in the settings";
    return response;
  }
  // To curl a timeout of 0 is not a zero wait but the lack of a set limit, so zero and negative
  // values become 1 ms.
  if (timeout.count() <= 0) timeout = std::chrono::milliseconds(1);
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "HTTP GET " + u + ": could not start libcurl";
    return response;
  }
  char errbuf[CURL_ERROR_SIZE] = {0};
  Transfer transfer{&response, maxBodyBytes};
  curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  // No signals: curl runs on worker threads, and SIGALRM there would hit the whole process.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "vesk-runway/" VESK_VERSION);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);

  CURLcode rc = curl_easy_perform(curl);
  if (rc == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  } else {
    // The cap is tested first because curl itself reports only a write error for it.
    std::string why = transfer.tooLarge ? "response body larger than " + std::to_string(maxBodyBytes) + " bytes"
                      : errbuf[0]       ? std::string(errbuf)
                                        : std::string(curl_easy_strerror(rc));
    std::string hint = rc == CURLE_OPERATION_TIMEDOUT ? "; the server did not answer in time"
                       : rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_CONNECT
                           ? "; check the address and the network connection"
                           : "";
    // Throws away headers and body already received, so a failed response holds status 0 and the
    // error alone.
    response = HttpResponse{};
    response.error = "HTTP GET " + u + " failed: " + why + hint;
  }
  curl_easy_cleanup(curl);
  return response;
}

HttpPending HttpClient::GetAsync(std::string url, std::chrono::milliseconds timeout, std::size_t maxBodyBytes) {
  auto state = std::make_shared<HttpPending::State>();
  GlobalInit();  // on the calling thread, before any worker touches curl
  // The worker holds its own reference to the state and its own address string, so both outlive a
  // dropped handle.
  std::thread([state, url = std::move(url), timeout, maxBodyBytes] {
    state->response = Get(url, timeout, maxBodyBytes);
    state->done.store(true, std::memory_order_release);
  }).detach();
  return HttpPending(std::move(state));
}

}  // namespace vesk
