/*
 * Checks a content-addressed store of byte strings: put hashes the content with BLAKE3 and files
 * it under the lower-case hex digest, get reads the file back and hashes it again, and the static
 * verify compares content with a key. Each test gets a fresh temporary folder and a store capped
 * at 32 MiB. Entry files are found by a recursive search for their name. Tests tamper with entry
 * files on disk to show that get refuses content that no longer hashes to its key.
 */
#include "platform/storage/blob_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/crypto/blake3.h"
#include "platform/storage/temp_folder.h"

namespace orvo::storage {
namespace {

using ::testing::StartsWith;

// 32 × 1024 × 1024 bytes; the size test stores exactly this many, then one more.
constexpr std::uint64_t max_content_size = 33'554'432;

// The explicit length of 20 keeps the bytes after the embedded NUL, where the const char*
// constructor would stop.
const std::string binary_content = std::string("attachment\0\xff\x80 bytes\r\n", 20);

class BlobStoreTest : public ::testing::Test {
 protected:
  // Found by name rather than by the store's folder layout.
  [[nodiscard]] std::filesystem::path entry_file(std::string_view key) const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_.path())) {
      if (entry.path().filename() == key) return entry.path();
    }
    // An empty path when no entry has that name.
    return {};
  }

  // Counts only regular files, so folders the store creates do not add to the total.
  [[nodiscard]] std::size_t file_count() const {
    return std::ranges::count_if(std::filesystem::recursive_directory_iterator(root_.path()),
                                 [](const auto& entry) { return entry.is_regular_file(); });
  }

  // value() throws if the folder cannot be made, failing the test before any store exists.
  TempFolder root_ = TempFolder::create("orvo-blob-store-test-").value();
  BlobStore store_{root_.path(), max_content_size};
};

TEST_F(BlobStoreTest, KeysContentByItsBlake3HashAndReturnsItUnchanged) {
  EXPECT_EQ(store_.put(""), "af1349b9f5f9a1a6a0404dea36dcc9499bcb25c9adc112b7cc9a93cae41f3262");

  const auto key = store_.put(binary_content);
  ASSERT_TRUE(key) << key.error();
  EXPECT_EQ(*key, crypto::blake3_hex(binary_content));
  EXPECT_EQ(store_.get(*key), binary_content);
  // An entry file must be readable and writable by its owner alone.
  EXPECT_EQ(std::filesystem::status(entry_file(*key)).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(BlobStoreTest, AcceptsExactly32MiBAndRefusesOneByteMore) {
  std::string content(max_content_size, 'x');
  const auto key = store_.put(content);
  ASSERT_TRUE(key) << key.error();
  EXPECT_EQ(store_.get(*key), content);

  content += 'x';
  EXPECT_EQ(store_.put(content), std::unexpected("a blob can hold at most 32 MiB"));
  // Still one file: the refused put left nothing behind.
  EXPECT_EQ(file_count(), 1);
}

TEST_F(BlobStoreTest, RefusesMalformedKeys) {
  const std::string key = store_.put(binary_content).value();
  std::string upper_case = key;
  // The cast to unsigned char keeps toupper defined for every byte value.
  std::ranges::transform(upper_case, upper_case.begin(), [](unsigned char c) { return std::toupper(c); });
  const struct {
    const char* name;
    std::string key;
  } cases[] = {
      {"empty", ""},
      {"too short", key.substr(1)},
      {"too long", key + "0"},
      {"upper case", upper_case},
      {"not hexadecimal", "g" + key.substr(1)},
      {"climbing out of the store", "../../../" + key.substr(9)},
      {"absolute path", "/" + key.substr(1)},
  };
  // Where length is not the fault, each key is still 64 characters: "../../../" is 9 plus the 55
  // left after substr(9), and "/" is 1 plus 63. So the characters, not the length, must be what is
  // refused.
  for (const auto& [name, malformed] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(store_.get(malformed), std::unexpected("a blob key must be 64 lower-case hexadecimal digits"));
    // verify refuses a malformed key even with the content that produced the real key.
    EXPECT_FALSE(BlobStore::verify(malformed, binary_content));
  }
}

TEST_F(BlobStoreTest, ReportsAKeyWithNoEntry) {
  const std::string key = crypto::blake3_hex(binary_content);
  EXPECT_EQ(store_.get(key), std::unexpected("no blob is stored under the key " + key));
}

TEST_F(BlobStoreTest, NeverReturnsADamagedEntry) {
  const struct {
    const char* name;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"one byte changed", [](std::string& bytes) { bytes[3] ^= 1; }},
      {"truncated", [](std::string& bytes) { bytes.pop_back(); }},
      {"extended", [](std::string& bytes) { bytes += '\n'; }},
      {"emptied", [](std::string& bytes) { bytes.clear(); }},
  };
  for (const auto& [name, damage] : cases) {
    SCOPED_TRACE(name);
    // Putting the same content again rewrites the entry damaged in the previous round, so each
    // case starts from a sound file.
    const std::string key = store_.put(binary_content).value();
    std::string bytes = binary_content;
    damage(bytes);
    // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
    // before get reads them.
    std::ofstream(entry_file(key), std::ios::binary | std::ios::trunc) << bytes;

    EXPECT_EQ(store_.get(key),
              std::unexpected("the blob " + key + " is damaged: its content no longer matches its key"));
  }
}

TEST_F(BlobStoreTest, StoringAgainMendsADamagedEntry) {
  const std::string key = store_.put(binary_content).value();
  std::ofstream(entry_file(key), std::ios::binary | std::ios::trunc) << "garbage";

  // A put of content already present still rewrites its file, so the garbage is replaced and the
  // same key comes back.
  EXPECT_EQ(store_.put(binary_content), key);
  EXPECT_EQ(store_.get(key), binary_content);
}

TEST_F(BlobStoreTest, ReportsAnEntryThatCannotBeRead) {
  const std::string key = store_.put(binary_content).value();
  const std::filesystem::path entry = entry_file(key);
  std::filesystem::remove(entry);
  // A folder where the entry file was makes reading fail for a reason other than damage or
  // absence.
  std::filesystem::create_directory(entry);

  const auto content = store_.get(key);
  ASSERT_FALSE(content);
  // Only the prefix is checked; the rest carries the system's reason.
  EXPECT_THAT(content.error(), StartsWith("could not inspect the blob " + key + ": "));
}

TEST_F(BlobStoreTest, VerifiesOnlyContentThatHashesToTheKey) {
  const std::string key = crypto::blake3_hex(binary_content);
  // verify is static and needs neither a store nor a file.
  EXPECT_TRUE(BlobStore::verify(key, binary_content));
  EXPECT_FALSE(BlobStore::verify(key, binary_content + " "));
  EXPECT_FALSE(BlobStore::verify(crypto::blake3_hex(""), binary_content));
}

}  // namespace
}  // namespace orvo::storage
