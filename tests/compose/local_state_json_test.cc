// The composer's format preference and the account settings object: the small JSON
// documents the program reads strictly and writes in one fixed form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/storage/temp_folder.h"
#include "state/local_preferences.h"
#include "state/stored_config_json.h"

namespace mail::state {
namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

// Checks mail-local.json, one object holding compose_format and max_message_size_mb. Saving
// creates the missing folders with owner-only access and rewrites the file compactly, keeping its
// other keys in place. Loading gives plain text or 50 MiB for anything not exactly valid, and with
// no folder nothing is read or written. It also checks that settings_from_text refuses a key given
// twice and reports where. read_file returns the file's raw bytes so the tests can compare exact
// output.
std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

class ComposeFormatPreference : public ::testing::Test {
 protected:
  // Neither config nor orvo-mail exists yet, so the first save must create both levels.
  orvo::storage::TempFolder root_ = orvo::storage::TempFolder::create("orvo-preferences-test-").value();
  const fs::path folder_ = root_.path() / "config" / "orvo-mail";
  const fs::path file_ = folder_ / "mail-local.json";
};

TEST_F(ComposeFormatPreference, SavesCompactlyIntoANewFolderAndReadsBack) {
  const struct {
    ComposeFormat format;
    std::string bytes;
  } cases[] = {{ComposeFormat::RichText, R"({"compose_format":"html"})"},
               {ComposeFormat::PlainText, R"({"compose_format":"text"})"}};
  for (const auto& [format, bytes] : cases) {
    SCOPED_TRACE(bytes);
    // Rich text is written as "html" and plain as "text", with no whitespace.
    ASSERT_TRUE(save_compose_format(folder_, format));
    EXPECT_EQ(read_file(file_), bytes);
    EXPECT_EQ(load_compose_format(folder_), format);
  }
  // owner_all is mode 0700 for each created folder; owner_read | owner_write is 0600 for the file.
  EXPECT_EQ(fs::status(root_.path() / "config").permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(folder_).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Only the exact lowercase string "html" means rich text, and extra keys are allowed. A repeated
// key, even with the same value, fails the strict parse. So do a non-string value, a missing key,
// a top-level array and truncated text; each falls back to plain.
TEST_F(ComposeFormatPreference, IsRichTextOnlyForExactlyHtml) {
  const struct {
    const char* text;
    ComposeFormat format;
  } cases[] = {
      {R"({"compose_format":"html"})", ComposeFormat::RichText},
      {R"({"compose_format":"html","other":1})", ComposeFormat::RichText},
      {R"({"compose_format":"HTML"})", ComposeFormat::PlainText},
      {R"({"compose_format":"html","compose_format":"html"})", ComposeFormat::PlainText},
      {R"({"compose_format":true})", ComposeFormat::PlainText},
      {R"({"other":"html"})", ComposeFormat::PlainText},
      {R"(["html"])", ComposeFormat::PlainText},
      {R"({"compose_format":"html")", ComposeFormat::PlainText},
  };
  fs::create_directories(folder_);
  for (const auto& [text, format] : cases) {
    SCOPED_TRACE(text);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(load_compose_format(folder_), format);
  }
  // A missing file also means plain text.
  fs::remove(file_);
  EXPECT_EQ(load_compose_format(folder_), ComposeFormat::PlainText);
}

TEST_F(ComposeFormatPreference, SavingKeepsTheFilesOtherSettings) {
  fs::create_directories(folder_);
  // The save replaces compose_format where it stands and keeps max_message_size_mb ahead of it. 20
  // megabytes reads back as 20,971,520 bytes.
  std::ofstream(file_, std::ios::binary | std::ios::trunc) << R"({"max_message_size_mb":20,"compose_format":"text"})";
  ASSERT_TRUE(save_compose_format(folder_, ComposeFormat::RichText));
  EXPECT_EQ(read_file(file_), R"({"max_message_size_mb":20,"compose_format":"html"})");
  EXPECT_EQ(load_message_size_limit(folder_), 20u * 1024 * 1024);
}

// Only whole numbers from 1 to 2048 are accepted. Zero, 2049, negatives, fractions, strings, an
// absent key and truncated text all give 50 MiB.
TEST(MessageSizeLimit, IsAWholeNumberOfMegabytesWithinRangeElseFifty) {
  constexpr std::size_t megabyte = 1024 * 1024;
  const struct {
    const char* text;
    std::size_t limit;
  } cases[] = {
      {R"({"max_message_size_mb":1})", 1 * megabyte},
      {R"({"max_message_size_mb":200})", 200 * megabyte},
      {R"({"max_message_size_mb":2048})", 2048 * megabyte},
      {R"({"max_message_size_mb":0})", 50 * megabyte},
      {R"({"max_message_size_mb":2049})", 50 * megabyte},
      {R"({"max_message_size_mb":-5})", 50 * megabyte},
      {R"({"max_message_size_mb":12.5})", 50 * megabyte},
      {R"({"max_message_size_mb":"100"})", 50 * megabyte},
      {R"({"compose_format":"html"})", 50 * megabyte},
      {R"({"max_message_size_mb":10)", 50 * megabyte},
  };
  const auto root = orvo::storage::TempFolder::create("orvo-preferences-test-").value();
  for (const auto& [text, limit] : cases) {
    SCOPED_TRACE(text);
    std::ofstream(root.path() / "mail-local.json", std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(load_message_size_limit(root.path()), limit);
  }
  EXPECT_EQ(load_message_size_limit(std::nullopt), 50 * megabyte);
}

// With no folder, saving reports success yet writes nothing, which the still-empty temp root
// shows.
TEST_F(ComposeFormatPreference, WithoutAFolderNothingIsReadOrWritten) {
  EXPECT_TRUE(save_compose_format(std::nullopt, ComposeFormat::RichText));
  EXPECT_EQ(load_compose_format(std::nullopt), ComposeFormat::PlainText);
  EXPECT_TRUE(fs::is_empty(root_.path()));
}

TEST_F(ComposeFormatPreference, ReportsAFolderThatCannotBeMade) {
  const fs::path blocked = root_.path() / "blocked";
  // A file named "blocked" stands where the folder must go, so creating the folder fails.
  std::ofstream(blocked) << "a file where the folder should be";

  const auto saved = save_compose_format(blocked / "orvo-mail", ComposeFormat::RichText);
  ASSERT_FALSE(saved);
  EXPECT_THAT(saved.error(), StartsWith("Compose format changed, but could not save that preference: could not create "));
  // The failed save leaves the blocking file's bytes untouched.
  EXPECT_EQ(read_file(blocked), "a file where the folder should be");
}

TEST(StoredSettingsText, ReadsTheObjectAndRefusesAKeyGivenTwice) {
  const std::string text =
      R"({"display_name":"Ada","email":"ada@example.org","imap_host":"imap.example.org","imap_port":993,)"
      R"("imap_tls":true,"smtp_host":"smtp.example.org","smtp_port":465,"smtp_tls":true,"username":"",)"
      R"("auth":"OAuth")";
  const auto read = settings_from_text(text + "}");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->config.auth, engine::AuthKind::OAuth);
  EXPECT_EQ(read->config.email, "ada@example.org");

  // The error names the position of the repeated "auth" key.
  EXPECT_EQ(settings_from_text(text + R"(,"auth":"Password"})").error(),
            "duplicate key in a JSON object at line 1, column 209");
  // Without its closing brace the object is refused.
  EXPECT_FALSE(settings_from_text(text));
}

}  // namespace
}  // namespace mail::state
