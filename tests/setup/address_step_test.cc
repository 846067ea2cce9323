/*
 * Tests the two ways the setup form is filled from an email address. fill_from_address consults
 * the provider table: it fills empty fields, picks OAuth for two providers, never replaces typed
 * hosts and reports which case applied. merge_discovery takes the form as read when a search began
 * plus what the search found. It writes only where the user left the form alone, and guesses imap.
 * and smtp. hosts when nothing was found.
 */
#include "setup/address_step.h"

#include <gtest/gtest.h>

#include "setup/discovery_merge.h"

namespace mail::setup {
namespace {

using engine::AuthKind;

// Starts from the blank config with only the address typed, as the form is before anything is
// looked up.
SetupForm typed(std::string address) {
  SetupForm form = SetupForm::showing(blank_config());
  form[SetupField::Email] = std::move(address);
  return form;
}

TEST(AddressStep, AProviderOfTheTableFillsWhatIsEmpty) {
  // Blanks around the address are trimmed before it fills Username, and the display name is the
  // part before @.
  SetupForm form = typed("  mira.quell@fastmail.com ");
  EXPECT_EQ(fill_from_address(form), AddressOutcome::KnownProvider);
  EXPECT_EQ(form[SetupField::Username], "mira.quell@fastmail.com");
  EXPECT_EQ(form[SetupField::DisplayName], "mira.quell");
  EXPECT_EQ(form[SetupField::ImapHost], "imap.fastmail.com");
  EXPECT_EQ(form[SetupField::SmtpHost], "smtp.fastmail.com");
  EXPECT_EQ(form.auth, AuthKind::Password);

  // The name and username the user typed survive, but the port typed beside an empty SMTP host
  // does not.
  SetupForm icloud = typed("ada@icloud.com");
  icloud[SetupField::DisplayName] = "Ada";
  icloud[SetupField::Username] = "ada";
  icloud[SetupField::SmtpPort] = "2525";
  EXPECT_EQ(fill_from_address(icloud), AddressOutcome::KnownProvider);
  EXPECT_EQ(icloud[SetupField::DisplayName], "Ada");
  EXPECT_EQ(icloud[SetupField::Username], "ada");
  EXPECT_EQ(icloud[SetupField::SmtpPort], "587");  // an empty host takes its whole row
}

TEST(AddressStep, GoogleAndMicrosoftAddressesSignInByOAuth) {
  // With both hosts typed the outcome is HostsTyped, yet OAuth sign-in and its provider are still
  // set. The domain matches regardless of case.
  for (const auto& [address, provider] : {std::pair{"ada@gmail.com", engine::OAuthProvider::Google},
                                          std::pair{"ada@HOTMAIL.com", engine::OAuthProvider::Microsoft}}) {
    SCOPED_TRACE(address);
    SetupForm form = typed(address);
    form[SetupField::ImapHost] = "imap.example.org";
    form[SetupField::SmtpHost] = "smtp.example.org";
    EXPECT_EQ(fill_from_address(form), AddressOutcome::HostsTyped);
    EXPECT_EQ(form.auth, AuthKind::OAuth);
    EXPECT_EQ(form.oauth_provider, provider);
  }
  // A domain missing from the table leaves password sign-in and no provider.
  SetupForm other = typed("ada@example.org");
  EXPECT_EQ(fill_from_address(other), AddressOutcome::UnknownDomain);
  EXPECT_EQ(other.auth, AuthKind::Password);
  EXPECT_EQ(other.oauth_provider, std::nullopt);
}

TEST(AddressStep, HostsTheUserTypedAreNeverReplaced) {
  // With both hosts typed nothing comes from the table, not even the empty Username.
  SetupForm both = typed("ada@fastmail.com");
  both[SetupField::ImapHost] = "mail.example.org";
  both[SetupField::SmtpHost] = "out.example.org";
  EXPECT_EQ(fill_from_address(both), AddressOutcome::HostsTyped);
  EXPECT_EQ(both[SetupField::ImapHost], "mail.example.org");
  EXPECT_EQ(both[SetupField::Username], "");

  // A typed IMAP host keeps its whole row, port included, while the empty SMTP row comes from the
  // table, so the outcome is KnownProvider.
  SetupForm one = typed("ada@fastmail.com");
  one[SetupField::ImapHost] = "mail.example.org";
  one[SetupField::ImapPort] = "1993";
  EXPECT_EQ(fill_from_address(one), AddressOutcome::KnownProvider);
  EXPECT_EQ(one[SetupField::ImapHost], "mail.example.org");
  EXPECT_EQ(one[SetupField::ImapPort], "1993");
  EXPECT_EQ(one[SetupField::SmtpHost], "smtp.fastmail.com");

  // Text without @ changes nothing: the form still equals a fresh one with the same text.
  SetupForm unfinished = typed("ada");
  EXPECT_EQ(fill_from_address(unfinished), AddressOutcome::NoAddress);
  EXPECT_EQ(unfinished, typed("ada"));
}

// The form as it stood when the search began, and what the user did meanwhile.
TEST(DiscoveryMerge, FillsOnlyWhatTheUserLeftAlone) {
  // Every value found differs from the defaults: IMAP on port 143 without TLS, SMTP on 587, OAuth
  // on.
  const autoconfig::DiscoveredSettings found{.imap_host = "imap.example.org", .smtp_host = "smtp.example.org",
                                             .display_name = "Example Mail", .imap_port = 143, .smtp_port = 587,
                                             .imap_tls = false, .smtp_tls = true, .oauth = true};
  SetupForm untouched = typed("ada@example.org");
  // Read before any user edit; merge_discovery compares the current form against this snapshot.
  const engine::StoredConfig at_start = read_form(untouched);
  merge_discovery(untouched, at_start, found, "ada@example.org");
  EXPECT_EQ(untouched[SetupField::ImapHost], "imap.example.org");
  EXPECT_EQ(untouched[SetupField::ImapPort], "143");
  EXPECT_FALSE(untouched.imap_tls);
  EXPECT_EQ(untouched[SetupField::SmtpPort], "587");
  EXPECT_EQ(untouched[SetupField::Username], "ada@example.org");
  EXPECT_EQ(untouched[SetupField::DisplayName], "Example Mail");
  EXPECT_EQ(untouched.auth, AuthKind::OAuth);

  // Changing any part of a server block, a port or a TLS switch, keeps discovery out of that whole
  // block, so both hosts stay empty here.
  SetupForm touched = typed("ada@example.org");
  touched[SetupField::SmtpPort] = "2525";  // the SMTP server is the user's now
  touched[SetupField::DisplayName] = "Ada";
  touched[SetupField::Username] = "ada";
  touched.imap_tls = false;  // and so is the IMAP server, by its switch
  touched.auth = AuthKind::OAuth;
  merge_discovery(touched, at_start, found, "ada@example.org");
  EXPECT_EQ(touched[SetupField::ImapHost], "");
  EXPECT_EQ(touched[SetupField::SmtpHost], "");
  EXPECT_EQ(touched[SetupField::SmtpPort], "2525");
  EXPECT_EQ(touched[SetupField::DisplayName], "Ada");
  EXPECT_EQ(touched[SetupField::Username], "ada");
}

// With no result, the hosts are guessed from the lower-cased domain and the ports fall back to 993
// and 465. The display name is the part before @ as typed. An OAuth choice made after the search
// began stays.
TEST(DiscoveryMerge, NothingFoundGivesTheGuessAndAUserChoiceOfSignInStays) {
  SetupForm form = typed("Ada@Example.ORG");
  const engine::StoredConfig at_start = read_form(form);
  form.auth = AuthKind::OAuth;
  merge_discovery(form, at_start, std::nullopt, "Ada@Example.ORG");
  EXPECT_EQ(form[SetupField::ImapHost], "imap.example.org");
  EXPECT_EQ(form[SetupField::SmtpHost], "smtp.example.org");
  EXPECT_EQ(form[SetupField::ImapPort], "993");
  EXPECT_EQ(form[SetupField::SmtpPort], "465");
  EXPECT_EQ(form[SetupField::DisplayName], "Ada");
  EXPECT_EQ(form.auth, AuthKind::OAuth);
}

}  // namespace
}  // namespace mail::setup
