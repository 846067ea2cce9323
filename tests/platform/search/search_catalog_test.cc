/*
 * Tests an in-memory search catalog whose whole entry set is replaced at once, each successful
 * replacement raising a generation count. A query matches entries holding every word, title
 * matches first, and results are read in pages. Each page's cursor carries the generation and an
 * offset, so a cursor from an older index starts over. A refused replacement leaves the previous
 * index and generation in place, and concurrent readers only ever see one whole index.
 */
#include "platform/search/search_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stop_token>
#include <thread>

namespace orvo::search {
namespace {

SearchEntry entry(std::string address, std::string title, std::string text = "") {
  return {.hit = {.address = std::move(address), .title = std::move(title)}, .searchable_text = std::move(text)};
}

std::vector<std::string> addresses(const SearchPage& page) {
  std::vector<std::string> found;
  for (const SearchHit& hit : page.hits) found.push_back(hit.address);
  return found;
}

// Each entry has the title word and the text "item", so querying item matches them all in address
// order from word0 onward.
std::vector<SearchEntry> numbered(std::string_view word, int count) {
  std::vector<SearchEntry> entries;
  for (int n = 0; n < count; ++n) {
    entries.push_back(entry(std::string(word) + std::to_string(n), std::string(word), "item"));
  }
  return entries;
}

TEST(SearchCatalogTest, FindsEntriesHoldingEveryWordTitleMatchesFirst) {
  SearchCatalog catalog("Mail");
  ASSERT_TRUE(catalog.replace({
      entry("inbox", "Inbox"),
      entry("m1", "Quarterly report", "Éric Dupont\nthe budget for launch"),
      entry("m2", "Budget", "numbers"),
      entry("m3", "Lunch", "planning"),
  }));
  const std::vector<std::pair<std::string_view, std::vector<std::string>>> cases = {
      {"BUDGET", {"m2", "m1"}},         // the title match first, then catalogue order
      {"launch budget", {"m1"}},        // every word, in any field and any order
      {"budget   launch", {"m1"}},
      {"eric", {"m1"}},                 // diacritics do not count
      {"lann", {"m3"}},                 // a longer term anywhere inside a word
      {"pl", {"m3"}},                   // a short term at the start of a word
      {"an", {}},                       // ... but not inside one
      {"inb", {"inbox"}},               // titles are searched
      {"budget zebra", {}},
      {"  ", {}},
      {"?!", {}},
  };
  for (const auto& [query, expected] : cases) {
    // An empty cursor and default options read the first page.
    EXPECT_EQ(addresses(catalog.query_page(query, {}, {})), expected) << query;
  }
}

TEST(SearchCatalogTest, PagesWalkTheMatchesWithACursor) {
  SearchCatalog catalog("Mail");
  ASSERT_TRUE(catalog.replace(numbered("item", 7)));

  // Seven matches in pages of three arrive as 3, 3, then 1 with no further cursor.
  SearchPage page = catalog.query_page("item", {}, {.page_size = 3, .max_results = 100});
  EXPECT_EQ(addresses(page), (std::vector<std::string>{"item0", "item1", "item2"}));
  EXPECT_EQ(page.total, 7u);
  ASSERT_TRUE(page.next);
  page = catalog.query_page("item", *page.next, {.page_size = 3, .max_results = 100});
  EXPECT_EQ(addresses(page), (std::vector<std::string>{"item3", "item4", "item5"}));
  ASSERT_TRUE(page.next);
  page = catalog.query_page("item", *page.next, {.page_size = 3, .max_results = 100});
  EXPECT_EQ(addresses(page), (std::vector<std::string>{"item6"}));
  EXPECT_FALSE(page.next);

  // max_results caps the total at 5, so the second page stops after item4.
  page = catalog.query_page("item", {}, {.page_size = 3, .max_results = 5});
  EXPECT_EQ(page.total, 5u);
  page = catalog.query_page("item", *page.next, {.page_size = 3, .max_results = 5});
  EXPECT_EQ(addresses(page), (std::vector<std::string>{"item3", "item4"}));
  EXPECT_FALSE(page.next);

  // A page size of zero gives no hits and no cursor, and an offset past every match gives no hits.
  page = catalog.query_page("item", {}, {.page_size = 0, .max_results = 5});
  EXPECT_TRUE(page.hits.empty());
  EXPECT_FALSE(page.next);
  EXPECT_TRUE(catalog.query_page("item", {.generation = 1, .offset = 50}, {}).hits.empty());
}

TEST(SearchCatalogTest, ACursorFromAReplacedIndexStartsOver) {
  SearchCatalog catalog("Mail");
  ASSERT_TRUE(catalog.replace(numbered("item", 4)));
  const SearchPage first = catalog.query_page("item", {}, {.page_size = 2});
  ASSERT_TRUE(first.next);
  // This second replacement makes the generation 2, so the cursor from generation 1 is stale: the
  // query restarts from offset 0 and hands out a generation 2 cursor at offset 2.
  ASSERT_TRUE(catalog.replace(numbered("item", 3)));

  const SearchPage again = catalog.query_page("item", *first.next, {.page_size = 2});
  EXPECT_TRUE(again.restarted);
  EXPECT_EQ(addresses(again), (std::vector<std::string>{"item0", "item1"}));
  EXPECT_EQ(again.next, (SearchCursor{.generation = 2, .offset = 2}));
}

TEST(SearchCatalogTest, RefusesEntriesThatCannotBeOpenedAndKeepsTheOldIndex) {
  SearchCatalog catalog("Mail");
  ASSERT_TRUE(catalog.replace({entry("a", "Alpha")}));

  // Both refusals leave generation 1 and the old entry in place, as the checks below show.
  auto duplicate = catalog.replace({entry("b", "Beta"), entry("b", "Beta again")});
  ASSERT_FALSE(duplicate);
  EXPECT_EQ(duplicate.error(), "two search entries have the address b");
  auto unaddressed = catalog.replace({entry("", "Gamma")});
  ASSERT_FALSE(unaddressed);
  EXPECT_EQ(unaddressed.error(), "the search entry \"Gamma\" has no address");

  EXPECT_EQ(catalog.generation(), 1u);
  EXPECT_EQ(addresses(catalog.query_page("alpha", {}, {})), std::vector<std::string>{"a"});
}

// A reader must only ever see one whole index: all 40 "even" entries or all 25 "odd" ones.
TEST(SearchCatalogTest, QueriesDuringReplacementsSeeWholeIndexes) {
  SearchCatalog catalog("Mail");
  const std::vector<SearchEntry> even = numbered("even", 40);
  const std::vector<SearchEntry> odd = numbered("odd", 25);
  std::atomic<int> torn = 0;
  std::atomic<int> queries = 0;

  // A page is whole if all its hits share one title and their count is that index's size; an empty
  // page passes only with total 0, as before any replacement.
  auto whole = [](const SearchPage& page) {
    if (page.hits.empty()) return page.total == 0;
    const std::string& title = page.hits.front().title;
    const bool one_index = std::ranges::all_of(page.hits, [&](const SearchHit& hit) { return hit.title == title; });
    return one_index && page.hits.size() == (title == "even" ? 40u : 25u);
  };
  // Each reader stops when its thread is asked to, which leaving the block does on
  // every path, a failed assertion's early return included.
  auto read = [&](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      // item matches every entry through its text, and a page of 100 holds all 40 or all 25 at
      // once.
      if (!whole(catalog.query_page("item", {}, {.page_size = 100}))) ++torn;
      ++queries;
    }
  };
  {
    std::jthread first(read);
    std::jthread second(read);
    // Replacing starts once reading has, so that the two overlap on a busy machine too.
    while (queries == 0) std::this_thread::yield();
    // Round 0 installs even and the rounds alternate; each success raises the generation, which
    // ends at 200.
    for (int round = 0; round < 200; ++round) ASSERT_TRUE(catalog.replace(round % 2 ? odd : even));
    while (queries < 20) std::this_thread::yield();
  }
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(catalog.generation(), 200u);
}

}  // namespace
}  // namespace orvo::search
