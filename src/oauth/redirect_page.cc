/*
 * Wraps a message into the complete raw HTTP response that the loopback connection writes back to
 * the browser.
 */
#include "oauth/redirect_page.h"

namespace mail::oauth {

std::string redirect_page(std::string_view message) {
  const std::string body =
      "<!doctype html><html><head><meta charset=\"utf-8\"><title>Orvo Mail</title></head>"
      "<body style=\"font-family:system-ui;padding:3rem;text-align:center\">" +
      std::string(message) + "</body></html>";
  // size() counts the bytes of the UTF-8 body, which is what Content-Length needs. "Connection:
  // close" tells the browser not to reuse the socket.
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace mail::oauth
