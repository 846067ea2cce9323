#pragma once

#include <expected>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "oauth/token_endpoint.h"

namespace mail::oauth {

// A token endpoint in memory: it keeps every form it is sent and gives one answer.
class FakeTokenEndpoint final : public TokenEndpoint {
 public:
  std::expected<std::string, std::string> post(OAuthProvider provider, const FormFields& form) override {
    posts.emplace_back(provider, form);
    if (while_posting) while_posting();
    return answer;
  }

  std::expected<std::string, std::string> answer;
  // Runs while the provider is being asked, before the answer.
  std::function<void()> while_posting;
  std::vector<std::pair<OAuthProvider, FormFields>> posts;
};

}  // namespace mail::oauth
