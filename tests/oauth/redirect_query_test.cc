/*
 * Checks that read_redirect_query takes code, state and error only from the query of the request
 * target on the first line, and gives an empty query for anything else.
 */
#include "oauth/redirect_query.h"

#include <gtest/gtest.h>

namespace mail::oauth {
namespace {

TEST(RedirectQuery, TakesCodeStateAndErrorFromTheTargetOfTheFirstLine) {
  // Percent escapes and '+' are decoded, a repeated name keeps its last value, and a line ended by
  // a bare "\n" is accepted. A byte that is not valid UTF-8 becomes U+FFFD, whose UTF-8 form is
  // the three bytes EF BF BD.
  const struct {
    const char* name;
    std::string request;
    RedirectQuery query;
  } cases[] = {
      {"a redirect", "GET /oauth?code=4%2F0A+b&state=s1&scope=mail HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
       {.code = "4/0A b", .state = "s1"}},
      {"the last of a repeated name wins", "GET /?state=a&code=1&state=b&code=2 HTTP/1.1\r\n",
       {.code = "2", .state = "b"}},
      {"a refusal", "GET /oauth?error=access_denied&state=s1 HTTP/1.1\n", {.state = "s1", .error = "access_denied"}},
      {"an icon", "GET /favicon.ico HTTP/1.1\r\n\r\n", {}},
      {"a query on a later line", "GET /oauth HTTP/1.1\r\nReferer: /oauth?code=x\r\n\r\n", {}},
      {"no target", "GET", {}},
      {"nothing read", "", {}},
      {"bytes that are no UTF-8", "GET /oauth?code=a\xff HTTP/1.1\r\n", {.code = "a\xEF\xBF\xBD"}},
  };
  for (const auto& c : cases) EXPECT_EQ(read_redirect_query(c.request), c.query) << c.name;
}

}  // namespace
}  // namespace mail::oauth
