/*
 * Checks the built-in mail string resource and the lookups built on it. text fetches a message by
 * id, and format fills named arguments and picks plural wording by count. ensure_registered adds
 * the resource to the calling thread's I18nManager once.
 */
#include "strings/strings.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/i18n_manager.h"

namespace mail::strings {
namespace {

TEST(Strings, TheResourceIsKeptByteForByte) {
  // The exact size, the tail and the lack of carriage returns show the resource bytes are not
  // altered, for example by line-ending conversion.
  EXPECT_EQ(resource.size(), 2452u);
  EXPECT_TRUE(resource.ends_with("trashed messages\n    }\n"));
  EXPECT_EQ(resource.find('\r'), std::string_view::npos);
}

TEST(Strings, LooksUpAndFormatsTexts) {
  EXPECT_EQ(text("mail-search-placeholder"), "Search");
  EXPECT_EQ(text("mail-setup-subtitle-add"), "Enter your email \u2014 server details fill in automatically.");
  EXPECT_EQ(text("mail-compose-attach"), "\U0001F4CE Attach");
  EXPECT_EQ(format("mail-setup-oauth-sign-in", {{"provider", text("mail-setup-oauth-provider-fallback")}}),
            "Sign in with your provider");
  EXPECT_EQ(format("mail-setup-oauth-sign-in", {{"provider", "Gmail"}}), "Sign in with Gmail");
}

TEST(Strings, StatusCountsTakeTheirPluralForms) {
  const struct {
    std::string_view count;
    std::string synced;
    std::string purged;
  } rows[] = {
      {"0", "Archive up to date", "Permanently deleted 0 trashed messages"},
      {"1", "Synced 1 message", "Permanently deleted 1 trashed message"},
      {"2", "Synced 2 messages", "Permanently deleted 2 trashed messages"},
  };
  // A count of 0 gets its own wording for syncing but the plural form for purging.
  for (const auto& row : rows) {
    EXPECT_EQ(format("mail-status-synced", {{"count", std::string(row.count)}, {"folder", "Archive"}}), row.synced);
    EXPECT_EQ(format("mail-status-purged", {{"count", std::string(row.count)}}), row.purged);
  }
}

// Each thread has its own manager; registering again on a thread changes nothing.
TEST(Strings, RegistersOncePerThreadEvenWithThePseudoLocaleOn) {
  // A new thread starts with a manager of its own.
  std::thread([] {
    orvo::ui::I18nManager& manager = orvo::ui::I18nManager::for_this_thread();
    manager.set_pseudo_locale(true);
    ensure_registered();
    const auto revision = manager.revision();
    for (int i = 0; i < 5; ++i) (void)text("mail-setup-save");
    // Repeated lookups leave the revision unchanged, so no second registration took place.
    EXPECT_EQ(manager.revision(), revision);
    EXPECT_TRUE(manager.pseudo_locale());
    // lookup_plain gives the text unchanged even with the pseudo locale on.
    EXPECT_EQ(manager.lookup_plain("mail-setup-save"), "Save & verify");
  }).join();
}

}  // namespace
}  // namespace mail::strings
