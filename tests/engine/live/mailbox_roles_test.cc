/*
 * Checks which mailbox each role (Sent, Drafts, Archive, Trash, Junk) goes to, given a server's
 * NAMESPACE and LIST answers. Each row's raw lines go through the real IMAP response parser. The
 * first personal namespace and the listed mailboxes are then passed to assign_mailbox_roles. The
 * resulting map is compared with the row's expected map, folder by folder, in display order. The
 * rows cover special-use attributes, the fallback to well-known folder names, and an empty
 * listing.
 */
#include "engine/live/mailbox_roles.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/imap/parse_response.h"

namespace mail::engine::live {
namespace {

using message::FolderKind;

// What a server answered to NAMESPACE (empty when it has none) and to LIST, line by line.
struct ServerAnswers {
  // An empty string stands for a server without NAMESPACE; roles_of then passes no personal
  // namespace at all.
  std::string_view name_space;
  std::vector<std::string_view> list;
};

// server only labels the row in failure output. expected names just the roles that should be
// found, so every other folder must match what a freshly built MailboxMap reports for it.
struct Row {
  const char* server;
  ServerAnswers answers;
  std::initializer_list<std::pair<FolderKind, std::string_view>> expected;
};

// The line ending is added because the parser only completes a line once it sees CRLF. A parse
// failure is recorded and a default T is returned so the remaining rows still run. std::get throws
// if the line parses to a different kind of response.
template <class T>
T parsed_as(std::string_view line) {
  const auto response = imap::parse_response(std::string(line) + "\r\n");
  EXPECT_TRUE(response) << response.error();
  return response ? std::get<T>(*response) : T{};
}

// Only the front of the personal namespaces is used. Other users' and shared namespaces, such as
// cyrus's "user." and "", never reach assign_mailbox_roles.
MailboxMap roles_of(const ServerAnswers& answers) {
  std::optional<imap::Namespace> personal;
  if (!answers.name_space.empty()) {
    const auto spaces = parsed_as<imap::Namespaces>(answers.name_space);
    // A NIL personal part leaves the list empty, so personal stays unset just as when NAMESPACE is
    // absent.
    if (!spaces.personal.empty()) personal = spaces.personal.front();
  }
  std::vector<imap::ListedMailbox> listed;
  for (const std::string_view line : answers.list) listed.push_back(parsed_as<imap::ListedMailbox>(line));
  return assign_mailbox_roles(listed, personal);
}

// Builds the expected map through the same MailboxMap::assign that the code under test fills, so
// both sides start from the same defaults.
MailboxMap map_of(std::initializer_list<std::pair<FolderKind, std::string_view>> mailboxes) {
  MailboxMap map;
  for (const auto& [folder, mailbox] : mailboxes) map.assign(folder, std::string(mailbox));
  return map;
}

// Every folder in folder_display_order is compared, not only the expected ones. A role assigned
// where none should be shows up as a mismatch too.
void expect_roles(std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.server);
    const MailboxMap found = roles_of(row.answers);
    const MailboxMap expected = map_of(row.expected);
    for (const FolderKind folder : message::folder_display_order) {
      EXPECT_EQ(found.mailbox(folder), expected.mailbox(folder)) << message::display_name(folder);
    }
  }
}

// Attributes decide here. Gmail's \All becomes Archive because nothing carries \Archive, while in
// the last row "Old Mail" with \Archive wins over \All. Cyrus's INBOX.Spam has no \Junk and still
// becomes Junk through its name. In the passed-over row, mailboxes marked \Noselect or
// \NonExistent lose their role to the plainly named "Trash" and "Sent Items", and INBOX, despite
// \Junk, is given no role. Attribute letters are matched without case: \sent marks Outgoing.
TEST(MailboxRoles, FollowTheServersSpecialUseAttributes) {
  expect_roles({
      {"dovecot",
       {R"(* NAMESPACE (("" "/")) NIL NIL)",
        {R"(* LIST (\HasNoChildren) "/" INBOX)", R"(* LIST (\HasNoChildren \Sent) "/" Sent)",
         R"(* LIST (\HasNoChildren \Drafts) "/" Drafts)", R"(* LIST (\HasNoChildren \Archive) "/" Archive)",
         R"(* LIST (\HasNoChildren \Trash) "/" Trash)", R"(* LIST (\HasNoChildren \Junk) "/" Junk)"}},
       {{FolderKind::Sent, "Sent"},
        {FolderKind::Drafts, "Drafts"},
        {FolderKind::Archive, "Archive"},
        {FolderKind::Trash, "Trash"},
        {FolderKind::Junk, "Junk"}}},
      {"cyrus-debian",
       {R"(* NAMESPACE (("INBOX." ".")) (("user." ".")) (("" ".")))",
        {R"(* LIST (\HasChildren) "." INBOX)", R"(* LIST (\HasNoChildren \Archive) "." INBOX.Archive)",
         R"(* LIST (\HasNoChildren \Drafts) "." INBOX.Drafts)", R"(* LIST (\HasNoChildren \Sent) "." INBOX.Sent)",
         R"(* LIST (\HasNoChildren \Trash) "." INBOX.Trash)", R"(* LIST (\HasNoChildren) "." INBOX.Spam)"}},
       {{FolderKind::Sent, "INBOX.Sent"},
        {FolderKind::Drafts, "INBOX.Drafts"},
        {FolderKind::Archive, "INBOX.Archive"},
        {FolderKind::Trash, "INBOX.Trash"},
        {FolderKind::Junk, "INBOX.Spam"}}},
      {"gmail",
       {R"(* NAMESPACE (("" "/")) NIL NIL)",
        {R"(* LIST (\HasNoChildren) "/" "INBOX")", R"(* LIST (\HasChildren \Noselect) "/" "[Gmail]")",
         R"(* LIST (\All \HasNoChildren) "/" "[Gmail]/All Mail")",
         R"(* LIST (\Drafts \HasNoChildren) "/" "[Gmail]/Drafts")",
         R"(* LIST (\HasNoChildren \Important) "/" "[Gmail]/Important")",
         R"(* LIST (\HasNoChildren \Sent) "/" "[Gmail]/Sent Mail")",
         R"(* LIST (\HasNoChildren \Junk) "/" "[Gmail]/Spam")",
         R"(* LIST (\Flagged \HasNoChildren) "/" "[Gmail]/Starred")",
         R"(* LIST (\HasNoChildren \Trash) "/" "[Gmail]/Trash")"}},
       {{FolderKind::Sent, "[Gmail]/Sent Mail"},
        {FolderKind::Drafts, "[Gmail]/Drafts"},
        {FolderKind::Archive, "[Gmail]/All Mail"},
        {FolderKind::Trash, "[Gmail]/Trash"},
        {FolderKind::Junk, "[Gmail]/Spam"}}},
      {"office365",
       {R"(* NAMESPACE (("" "/")) NIL NIL)",
        {R"(* LIST (\HasNoChildren \Archive) "/" Archive)", R"(* LIST (\HasChildren) "/" Calendar)",
         R"(* LIST (\HasNoChildren \Trash) "/" "Deleted Items")", R"(* LIST (\HasNoChildren \Drafts) "/" Drafts)",
         R"(* LIST (\Marked \HasNoChildren) "/" INBOX)", R"(* LIST (\HasNoChildren \Junk) "/" "Junk Email")",
         R"(* LIST (\HasNoChildren) "/" Outbox)", R"(* LIST (\HasNoChildren \Sent) "/" "Sent Items")"}},
       {{FolderKind::Sent, "Sent Items"},
        {FolderKind::Drafts, "Drafts"},
        {FolderKind::Archive, "Archive"},
        {FolderKind::Trash, "Deleted Items"},
        {FolderKind::Junk, "Junk Email"}}},
      {"marked-mailboxes-that-cannot-hold-mail-are-passed-over",
       {"",
        {R"(* LIST (\Noselect \Trash) "/" Bin)", R"(* LIST (\NonExistent \Sent) "/" Outgoing)",
         R"(* LIST (\Junk) "/" INBOX)", R"(* LIST () "/" Trash)", R"(* LIST () "/" "Sent Items")"}},
       {{FolderKind::Sent, "Sent Items"}, {FolderKind::Trash, "Trash"}}},
      {"all-mail-archives-only-where-nothing-is-marked-archive",
       {"",
        {R"(* LIST (\All) "/" "All Mail")", R"(* LIST (\Archive) "/" "Old Mail")",
         R"(* LIST (\HASNOCHILDREN \sent) "/" Outgoing)"}},
       {{FolderKind::Archive, "Old Mail"}, {FolderKind::Sent, "Outgoing"}}},
  });
}

// Without special-use attributes, names decide, compared without case but returned as the server
// spells them. A name under the personal namespace beats the same name at the top: "INBOX.Sent" is
// chosen over "Sent", yet "Drafts" is taken at the top because nothing else matches. Modified
// UTF-7 names are kept encoded.
TEST(MailboxRoles, FallBackToTheNamesServersGiveTheirFolders) {
  expect_roles({
      {"courier",
       {R"(* NAMESPACE (("INBOX." ".")) NIL (("#shared." ".")))",
        {R"(* LIST (\HasChildren) "." "INBOX")", R"(* LIST (\HasNoChildren) "." "INBOX.Sent")",
         R"(* LIST (\HasNoChildren) "." "INBOX.Drafts")", R"(* LIST (\HasNoChildren) "." "INBOX.Trash")"}},
       {{FolderKind::Sent, "INBOX.Sent"}, {FolderKind::Drafts, "INBOX.Drafts"}, {FolderKind::Trash, "INBOX.Trash"}}},
      {"courier-without-namespace",
       {"", {R"(* LIST (\HasChildren) "." "INBOX")", R"(* LIST (\HasNoChildren) "." "INBOX.Archive")"}},
       {{FolderKind::Archive, "INBOX.Archive"}}},
      {"exchange-2010",
       {R"(* NAMESPACE (("" "/")) NIL NIL)",
        {R"(* LIST (\HasNoChildren) "/" "Deleted Items")", R"(* LIST (\HasNoChildren) "/" Drafts)",
         R"(* LIST (\Marked \HasNoChildren) "/" INBOX)", R"(* LIST (\HasNoChildren) "/" "Junk E-mail")",
         R"(* LIST (\HasNoChildren) "/" "Sent Items")"}},
       {{FolderKind::Sent, "Sent Items"},
        {FolderKind::Drafts, "Drafts"},
        {FolderKind::Trash, "Deleted Items"},
        {FolderKind::Junk, "Junk E-mail"}}},
      {"icloud",
       {R"(* NAMESPACE (("" "/")) NIL NIL)",
        {R"(* LIST () "/" "Archive")", R"(* LIST () "/" "Deleted Messages")", R"(* LIST () "/" "Drafts")",
         R"(* LIST () "/" "INBOX")", R"(* LIST () "/" "Junk")", R"(* LIST () "/" "Sent Messages")"}},
       {{FolderKind::Sent, "Sent Messages"},
        {FolderKind::Drafts, "Drafts"},
        {FolderKind::Archive, "Archive"},
        {FolderKind::Trash, "Deleted Messages"},
        {FolderKind::Junk, "Junk"}}},
      {"google-mail-without-special-use",
       {"",
        {R"(* LIST (\Noselect \HasChildren) "/" "[Google Mail]")", R"(* LIST () "/" "[Google Mail]/All Mail")",
         R"(* LIST () "/" "[Google Mail]/Bin")", R"(* LIST () "/" "[Google Mail]/Sent Mail")",
         R"(* LIST () "/" "[Google Mail]/Spam")"}},
       {{FolderKind::Sent, "[Google Mail]/Sent Mail"},
        {FolderKind::Archive, "[Google Mail]/All Mail"},
        {FolderKind::Trash, "[Google Mail]/Bin"},
        {FolderKind::Junk, "[Google Mail]/Spam"}}},
      {"letters-compared-without-case-and-spelt-as-the-server-does",
       {R"(* NAMESPACE (("inbox." ".")) NIL NIL)",
        {R"(* LIST () "." inbox.sent)", R"(* LIST () "." TRASH)", R"(* LIST () "." "junk e-mail")"}},
       {{FolderKind::Sent, "inbox.sent"}, {FolderKind::Trash, "TRASH"}, {FolderKind::Junk, "junk e-mail"}}},
      {"the-personal-namespace-comes-before-the-top",
       {R"(* NAMESPACE (("INBOX." ".")) NIL NIL)",
        {R"(* LIST () "." Sent)", R"(* LIST () "." INBOX.Sent)", R"(* LIST () "." Drafts)"}},
       {{FolderKind::Sent, "INBOX.Sent"}, {FolderKind::Drafts, "Drafts"}}},
      {"names-sent-in-modified-utf7-stay-so",
       {"", {R"(* LIST (\Drafts) "/" Entw&APw-rfe)"}},
       {{FolderKind::Drafts, "Entw&APw-rfe"}}},
  });
}

// With nothing listed and no namespace, Inbox and Starred both still resolve to INBOX, and none of
// the other five roles is set.
TEST(MailboxRoles, InboxAndStarredAreInboxWhateverIsListed) {
  const MailboxMap nothing_listed = assign_mailbox_roles({}, std::nullopt);
  EXPECT_EQ(nothing_listed.mailbox(FolderKind::Inbox), "INBOX");
  EXPECT_EQ(nothing_listed.mailbox(FolderKind::Starred), "INBOX");
  for (const FolderKind folder :
       {FolderKind::Sent, FolderKind::Drafts, FolderKind::Archive, FolderKind::Trash, FolderKind::Junk}) {
    EXPECT_FALSE(nothing_listed.has(folder)) << message::display_name(folder);
  }
}

}  // namespace
}  // namespace mail::engine::live
