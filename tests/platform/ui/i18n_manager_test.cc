/*
 * Tests the message catalogue manager: lookups and $-argument formatting from resource text, a
 * bracketed and accented pseudo-locale, plural variant selection, fallback from the current locale
 * to the en-US text, the revision counter and one manager per thread. The fixture loads a small
 * en-US resource before each test. Every test therefore starts with those three keys, then adds
 * its own resources or switches locale with init.
 */
#include "platform/ui/i18n_manager.h"

#include <gtest/gtest.h>

#include <thread>

namespace orvo::ui {
namespace {

// In this syntax "##" starts a comment line, "key = value" defines a message and "{ $name }" is a
// placeholder. The emoji checks that characters with no accented form pass through the
// pseudo-locale unchanged.
constexpr std::string_view resource =
    "## Setup\n"
    "mail-search-placeholder = Search\n"
    "mail-setup-oauth-sign-in = Sign in with { $provider }\n"
    "mail-compose-attach = 📎 Attach\n";

class I18nManagerTest : public ::testing::Test {
 protected:
  // EXPECT, not ASSERT, because gtest's ASSERT cannot be used in a constructor. A failed load
  // still lets each test run and report the lookups that miss.
  I18nManagerTest() { EXPECT_TRUE(manager_.add_resource("en-US", resource)); }
  I18nManager manager_;
};

TEST_F(I18nManagerTest, LooksUpAndFormats) {
  EXPECT_EQ(manager_.lookup("mail-search-placeholder"), "Search");
  EXPECT_EQ(manager_.format("mail-setup-oauth-sign-in", {{"provider", "Gmail"}}), "Sign in with Gmail");
  // A missing argument leaves the placeholder in the text, printed without the resource's inner
  // spaces: "{ $provider }" comes out as "{$provider}".
  EXPECT_EQ(manager_.format("mail-setup-oauth-sign-in", {{"other", "x"}}), "Sign in with {$provider}");
  // An unknown key comes back as the key itself, from lookup and from format alike.
  EXPECT_EQ(manager_.lookup("mail-no-such-key"), "mail-no-such-key");
  EXPECT_EQ(manager_.format("mail-no-such-key", {{"provider", "Gmail"}}), "mail-no-such-key");
}

TEST_F(I18nManagerTest, PseudoLocaleAccentsTextButNotArguments) {
  manager_.set_pseudo_locale(true);
  EXPECT_TRUE(manager_.pseudo_locale());
  // The pseudo-locale wraps the whole message in brackets and swaps each letter for an accented
  // one. Arguments such as Gmail are substituted exactly as given.
  EXPECT_EQ(manager_.lookup("mail-search-placeholder"), "[Šéåŕçĥ]");
  EXPECT_EQ(manager_.format("mail-setup-oauth-sign-in", {{"provider", "Gmail"}}), "[Šîĝñ îñ ŵîŧĥ Gmail]");
  EXPECT_EQ(manager_.lookup("mail-compose-attach"), "[📎 Åŧŧåçĥ]");
  // lookup_plain ignores the pseudo-locale and returns the stored text.
  EXPECT_EQ(manager_.lookup_plain("mail-search-placeholder"), "Search");
  // A missing key gets no brackets or accents, so it still reads as the key.
  EXPECT_EQ(manager_.lookup("mail-no-such-key"), "mail-no-such-key");
}

// Exact numbers first, then the number's plural category in the locale the text was
// found in, then the default.
TEST_F(I18nManagerTest, SelectsVariantsByNumberAndPluralCategory) {
  // Adds "deleted" to the fixture's en-US messages. [0] is an exact-number variant and the * marks
  // the default.
  ASSERT_TRUE(manager_.add_resource("en-US",
                                    "deleted = { $count ->\n"
                                    "    [0] Nothing deleted\n"
                                    "    [one] Deleted { $count } message\n"
                                    "   *[other] Deleted { $count } messages\n"
                                    "}\n"));
  const struct {
    const char* count;
    const char* text;
  } rows[] = {{"0", "Nothing deleted"},
              {"1", "Deleted 1 message"},
              {"2", "Deleted 2 messages"},
              {"11", "Deleted 11 messages"},
              {"many", "Deleted many messages"}};
  // 0 matches [0] before its plural category is looked at. 1 is en-US category one, while 2 and 11
  // are other. "many" is not a number, so only the default can take it.
  for (const auto& row : rows) EXPECT_EQ(manager_.format("deleted", {{"count", row.count}}), row.text) << row.count;
  // Without $count nothing can be chosen by number, so the default variant is used and its
  // placeholder stays unfilled.
  EXPECT_EQ(manager_.format("deleted", {}), "Deleted {$count} messages");

  // ja-JP has no text for the key yet. The en-US text is used, chosen by en-US plural rules, so 1
  // still picks [one].
  manager_.init("ja-JP");
  EXPECT_EQ(manager_.format("deleted", {{"count", "1"}}), "Deleted 1 message") << "the English text, by English rules";
  // Once a ja-JP message exists, Japanese rules put 1 in other, so its [one] variant is never
  // reached.
  ASSERT_TRUE(manager_.add_resource("ja-JP", "deleted = { $count ->\n [one] one\n *[other] { $count } 件\n}\n"));
  EXPECT_EQ(manager_.format("deleted", {{"count", "1"}}), "1 件") << "Japanese knows no singular";

  // Accenting applies to the chosen variant after the number is filled in; the digit itself stays.
  manager_.init("en-US");
  manager_.set_pseudo_locale(true);
  EXPECT_EQ(manager_.format("deleted", {{"count", "1"}}), "[Đéļéŧéđ 1 ṁéššåĝé]");
}

TEST_F(I18nManagerTest, RevisionMovesOnlyWhenLookupsMayChange) {
  // Later checks compare with greater-than, not exact steps, so only the fact that the revision
  // moved is tested.
  const std::uint64_t start = manager_.revision();

  const auto refused = manager_.add_resource("en-US", "mail-search-placeholder = Find\nbroken line\n");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "line 2: expected a comment or a message \"key = value\"");
  EXPECT_EQ(manager_.revision(), start);
  EXPECT_EQ(manager_.lookup("mail-search-placeholder"), "Search") << "a refused resource adds nothing";

  // Setting the flag to the value it already has is no change and keeps the revision.
  manager_.set_pseudo_locale(false);
  EXPECT_EQ(manager_.revision(), start) << "already off";
  manager_.set_pseudo_locale(true);
  EXPECT_GT(manager_.revision(), start);

  const std::uint64_t before_add = manager_.revision();
  ASSERT_TRUE(manager_.add_resource("en-US", "mail-search-placeholder = Find\n"));
  EXPECT_GT(manager_.revision(), before_add);
  EXPECT_EQ(manager_.lookup_plain("mail-search-placeholder"), "Find");

  const std::uint64_t before_init = manager_.revision();
  // init to another locale moves the revision even though no de-DE resource exists.
  manager_.init("de-DE");
  EXPECT_GT(manager_.revision(), before_init);
  EXPECT_EQ(manager_.current_locale(), "de-DE");
}

// A de-DE resource is stored but unused until de-DE becomes current. After that, keys it lacks
// come from the en-US text.
TEST_F(I18nManagerTest, FallsBackFromTheCurrentLocaleToTheSource) {
  ASSERT_TRUE(manager_.add_resource("de-DE", "mail-search-placeholder = Suchen\n"));
  EXPECT_EQ(manager_.lookup("mail-search-placeholder"), "Search") << "German is not current yet";
  manager_.init("de-DE");
  EXPECT_EQ(manager_.lookup("mail-search-placeholder"), "Suchen");
  EXPECT_EQ(manager_.lookup("mail-compose-attach"), "📎 Attach");
}

// Repeated calls on one thread return the same object. A new thread gets its own manager with no
// resources, so its lookup returns the key.
TEST(I18nManagerThreadTest, EachThreadHasItsOwnManager) {
  ASSERT_TRUE(I18nManager::for_this_thread().add_resource("en-US", resource));
  EXPECT_EQ(&I18nManager::for_this_thread(), &I18nManager::for_this_thread());
  std::string elsewhere;
  std::thread([&] { elsewhere = I18nManager::for_this_thread().lookup("mail-search-placeholder"); }).join();
  EXPECT_EQ(elsewhere, "mail-search-placeholder");
  EXPECT_EQ(I18nManager::for_this_thread().lookup("mail-search-placeholder"), "Search");
}

}  // namespace
}  // namespace orvo::ui
