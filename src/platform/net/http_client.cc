#include "platform/net/http_client.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <memory>
#include <mutex>

#include "platform/uri/percent_encode.h"

namespace orvo::net {
namespace {

constexpr int stop_check_interval_ms = 50;

struct EasyCleanup {
  void operator()(CURL* easy) const { ::curl_easy_cleanup(easy); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;

struct HeaderListCleanup {
  void operator()(curl_slist* list) const { ::curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListCleanup>;

// One transfer on a multi handle of its own, so that the caller's thread can wake
// every few milliseconds to ask whether to stop; the blocking single-handle call
// would only look between bytes, and a silent server sends none.
class Transfer {
 public:
  explicit Transfer(CURL* easy) : easy_(easy), multi_(::curl_multi_init()) {
    if (multi_ && ::curl_multi_add_handle(multi_, easy_) == CURLM_OK) added_ = true;
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (added_) ::curl_multi_remove_handle(multi_, easy_);
    if (multi_) ::curl_multi_cleanup(multi_);
  }

  // The transfer's own result, or an error when `stop` asked to abandon it.
  std::expected<CURLcode, std::string> run(const StopRequested& stop) {
    if (!added_) return std::unexpected("could not start an HTTP request");
    int running = 1;
    while (true) {
      if (::curl_multi_perform(multi_, &running) != CURLM_OK) return std::unexpected("the HTTP request failed");
      if (running == 0) return finished_result();
      if (stop && stop()) return std::unexpected("the request was stopped");
      ::curl_multi_poll(multi_, nullptr, 0, stop_check_interval_ms, nullptr);
    }
  }

 private:
  CURLcode finished_result() {
    int queued = 0;
    while (const CURLMsg* message = ::curl_multi_info_read(multi_, &queued)) {
      if (message->msg == CURLMSG_DONE) return message->data.result;
    }
    return CURLE_RECV_ERROR;
  }

  CURL* easy_;
  CURLM* multi_;
  bool added_ = false;
};

struct Answer {
  std::size_t limit = 0;
  std::string body;
  bool too_large = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* answer_pointer) {
  auto& answer = *static_cast<Answer*>(answer_pointer);
  const std::size_t bytes = size * count;
  if (answer.body.size() + bytes > answer.limit) {
    answer.too_large = true;
    return 0;  // makes curl stop with an error
  }
  answer.body.append(data, bytes);
  return bytes;
}

// Adds the extra CA to the roots curl has already loaded from the system.
CURLcode add_trust_anchor(CURL*, void* ssl_context, void* anchor_path) {
  X509_STORE* store = ::SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(ssl_context));
  const auto& path = *static_cast<const std::filesystem::path*>(anchor_path);
  return ::X509_STORE_load_file(store, path.c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

std::expected<void, std::string> check_trust_anchor(const std::filesystem::path& path) {
  const std::unique_ptr<X509_STORE, decltype(&::X509_STORE_free)> store(::X509_STORE_new(), &::X509_STORE_free);
  if (store && ::X509_STORE_load_file(store.get(), path.c_str()) == 1) return {};
  return std::unexpected("could not load the trust anchor " + path.string());
}

// curl must be set up once per process before any handle is made, and that setup is
// not safe to run on two threads at once.
bool set_up_curl() {
  static std::once_flag once;
  static CURLcode result = CURLE_OK;
  std::call_once(once, [] { result = ::curl_global_init(CURL_GLOBAL_DEFAULT); });
  return result == CURLE_OK;
}

std::expected<HeaderList, std::string> header_list(const HttpHeaders& headers) {
  HeaderList list;
  for (const auto& [name, value] : headers) {
    curl_slist* longer = ::curl_slist_append(list.get(), (name + ": " + value).c_str());
    if (!longer) return std::unexpected("could not build the request's headers");
    list.release();
    list.reset(longer);
  }
  return list;
}

std::string form_body(const FormFields& form) {
  std::string body;
  for (const auto& [name, value] : form) body += (body.empty() ? "" : "&") + name + "=" + uri::percent_encode(value);
  return body;
}

void set_common_options(CURL* easy, const HttpClientOptions& options, const std::string& url, Answer& answer,
                        char* error) {
  ::curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  ::curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  ::curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  ::curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (options.extra_trust_anchor) {
    ::curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, add_trust_anchor);
    ::curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &*options.extra_trust_anchor);
  }
  if (!options.user_agent.empty()) ::curl_easy_setopt(easy, CURLOPT_USERAGENT, options.user_agent.c_str());
  ::curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
  // Timeouts by signal would reach whichever thread the signal lands on.
  ::curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A stopped request must not wait for a name lookup that the network keeps hanging;
  // the lookup's thread is left to end on its own.
  ::curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  // Refuses an announced oversized answer before its body arrives; `collect` catches
  // the ones that do not announce their size.
  ::curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_body_size));
  ::curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
  ::curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
  ::curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
}

std::expected<HttpResponse, std::string> perform(CURL* easy, const HttpClientOptions& options, const std::string& url,
                                                 const StopRequested& stop) {
  Answer answer{.limit = options.max_body_size};
  char error[CURL_ERROR_SIZE] = "";
  set_common_options(easy, options, url, answer, error);
  const auto result = Transfer(easy).run(stop);
  if (!result) return std::unexpected(result.error());
  if (answer.too_large || *result == CURLE_FILESIZE_EXCEEDED) {
    return std::unexpected("the server's answer is too large");
  }
  if (*result != CURLE_OK) return std::unexpected(error[0] != '\0' ? error : ::curl_easy_strerror(*result));
  long status = 0;
  ::curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  return HttpResponse{.status = static_cast<int>(status), .body = std::move(answer.body)};
}

std::expected<Easy, std::string> new_easy() {
  Easy easy(::curl_easy_init());
  if (!easy) return std::unexpected("could not start an HTTP request");
  return easy;
}

}  // namespace

std::expected<HttpClient, std::string> HttpClient::create(HttpClientOptions options) {
  if (!set_up_curl()) return std::unexpected("could not set up the HTTP library");
  if (options.extra_trust_anchor) {
    if (auto loaded = check_trust_anchor(*options.extra_trust_anchor); !loaded) return std::unexpected(loaded.error());
  }
  return HttpClient(std::move(options));
}

std::expected<HttpResponse, std::string> HttpClient::get(const std::string& url, const HttpHeaders& headers,
                                                         const StopRequested& stop) const {
  auto easy = new_easy();
  if (!easy) return std::unexpected(easy.error());
  auto list = header_list(headers);
  if (!list) return std::unexpected(list.error());
  ::curl_easy_setopt(easy->get(), CURLOPT_HTTPHEADER, list->get());
  return perform(easy->get(), options_, url, stop);
}

std::expected<HttpResponse, std::string> HttpClient::post_form(const std::string& url, const FormFields& form,
                                                               const StopRequested& stop) const {
  auto easy = new_easy();
  if (!easy) return std::unexpected(easy.error());
  const std::string body = form_body(form);
  ::curl_easy_setopt(easy->get(), CURLOPT_POSTFIELDS, body.c_str());
  ::curl_easy_setopt(easy->get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  return perform(easy->get(), options_, url, stop);
}

}  // namespace orvo::net
