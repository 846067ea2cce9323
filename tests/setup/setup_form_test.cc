/*
 * Tests the setup form's parsing and navigation rules. It covers port text read as 16-bit numbers
 * with protocol defaults, fields read as typed, a saved config shown and read back, TLS switches
 * that move ports, Tab order that depends on sign-in kind, and the string ids and accessible names
 * of controls. The form tests build their form from blank_config through SetupForm::showing.
 */
#include "setup/setup_form.h"

#include <gtest/gtest.h>

#include "setup/setup_control.h"

namespace mail::setup {
namespace {

using engine::AuthKind;

TEST(SetupForm, PortsReadAsSixteenBitNumbersOrTheirProtocolsTlsPort) {
  // Blanks around the number and one leading plus are accepted, and 65535 fits. Anything else
  // falls back to 993 for IMAP and 465 for SMTP: empty text, letters, a minus, a second plus,
  // inner blanks or 65536. 0 reads as 0 and is refused only later by the sheet's save rule.
  const struct {
    const char* text;
    std::uint16_t imap;
    std::uint16_t smtp;
  } rows[] = {
      {"993", 993, 993},   {"+143", 143, 143},     {" 587\t", 587, 587}, {"0", 0, 0},
      {"", 993, 465},      {"   ", 993, 465},      {"imap", 993, 465},   {"99x", 993, 465},
      {"-1", 993, 465},    {"+", 993, 465},        {"++1", 993, 465},    {"65535", 65535, 65535},
      {"65536", 993, 465}, {"1 000", 993, 465},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    SetupForm form = SetupForm::showing(blank_config());
    form[SetupField::ImapPort] = row.text;
    form[SetupField::SmtpPort] = row.text;
    const engine::StoredConfig config = read_form(form);
    EXPECT_EQ(config.imap_port, row.imap);
    EXPECT_EQ(config.smtp_port, row.smtp);
  }
}

// Names and hosts are not trimmed: what the user typed is what the rules and the
// servers see.
TEST(SetupForm, ReadsTextAsTypedAndThePasswordOnlyForPasswordSignIn) {
  SetupForm form = SetupForm::showing(blank_config());
  form[SetupField::DisplayName] = " Ada ";
  form[SetupField::Email] = "ada@example.org ";
  form[SetupField::Username] = "ada";
  form[SetupField::Password] = "secret";
  form[SetupField::ImapHost] = " imap.example.org";
  form[SetupField::SmtpHost] = "smtp.example.org";
  form.smtp_tls = false;
  engine::StoredConfig config = read_form(form);
  EXPECT_EQ(config.display_name, " Ada ");
  EXPECT_EQ(config.email, "ada@example.org ");
  EXPECT_EQ(config.imap_host, " imap.example.org");
  EXPECT_EQ(config.password, "secret");
  EXPECT_FALSE(config.smtp_tls);

  // Under OAuth the typed password is read as empty, so it never reaches the stored config.
  form.auth = AuthKind::OAuth;
  config = read_form(form);
  EXPECT_EQ(config.auth, AuthKind::OAuth);
  EXPECT_EQ(config.password, "");
}

TEST(SetupForm, ShowsASavedAccountAndReadsItBackUnchanged) {
  // The ports differ from the TLS defaults and the address is at gmail.com, so showing derives the
  // Google provider from the address alone.
  const engine::StoredConfig saved{.display_name = "Ada", .email = "ada@gmail.com", .imap_host = "imap.example.org",
                                   .imap_port = 143, .imap_tls = false, .smtp_host = "smtp.example.org",
                                   .smtp_port = 587, .username = "ada", .auth = AuthKind::OAuth, .password = ""};
  const SetupForm form = SetupForm::showing(saved);
  EXPECT_EQ(form[SetupField::ImapPort], "143");
  EXPECT_EQ(form[SetupField::SmtpPort], "587");
  EXPECT_EQ(form.oauth_provider, engine::OAuthProvider::Google);
  // Reading back what was shown gives the saved config exactly, including the empty password under
  // OAuth.
  EXPECT_EQ(read_form(form), saved);
  // A blank config has no address, so no provider is derived.
  EXPECT_EQ(SetupForm::showing(blank_config()).oauth_provider, std::nullopt);
}

TEST(SetupForm, TlsSwitchesMoveThePortToTheUsualOne) {
  SetupForm form = SetupForm::showing(blank_config());
  // Turning TLS off gives 143 and 587; turning it on again gives 993 and 465.
  set_imap_tls(form, false);
  set_smtp_tls(form, false);
  EXPECT_EQ(form[SetupField::ImapPort], "143");
  EXPECT_EQ(form[SetupField::SmtpPort], "587");
  set_imap_tls(form, true);
  set_smtp_tls(form, true);
  EXPECT_EQ(form[SetupField::ImapPort], "993");
  EXPECT_EQ(form[SetupField::SmtpPort], "465");
  EXPECT_TRUE(form.imap_tls && form.smtp_tls);
}

TEST(SetupFocus, TabWrapsThroughTheShownFieldsBothWays) {
  using enum SetupField;
  // Password sign-in runs DisplayName, then Username, Password, ImapHost and on to SmtpPort, and
  // wraps both ways. Under OAuth, Password is skipped, so Username and ImapHost are neighbours.
  // With no focus, forward goes to the first field and backward to the last. Starting on Password
  // under OAuth goes forward to DisplayName.
  const struct {
    AuthKind auth;
    std::optional<SetupField> from;
    bool backwards;
    SetupField to;
  } rows[] = {
      {AuthKind::Password, std::nullopt, false, DisplayName}, {AuthKind::Password, std::nullopt, true, SmtpPort},
      {AuthKind::Password, Username, false, Password},        {AuthKind::Password, Password, false, ImapHost},
      {AuthKind::Password, SmtpPort, false, DisplayName},     {AuthKind::Password, DisplayName, true, SmtpPort},
      {AuthKind::OAuth, Username, false, ImapHost},           {AuthKind::OAuth, ImapHost, true, Username},
      {AuthKind::OAuth, Password, false, DisplayName},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(row.auth) << " from "
                                    << (row.from ? static_cast<int>(*row.from) : -1) << (row.backwards ? " back" : ""));
    EXPECT_EQ(next_focus(row.from, row.auth, row.backwards), row.to);
  }
  // SmtpPort is last under OAuth; SmtpHost is not last under password sign-in.
  EXPECT_TRUE(last_in_focus_order(SmtpPort, AuthKind::OAuth));
  EXPECT_FALSE(last_in_focus_order(SmtpHost, AuthKind::Password));
}

// Ids must round-trip for every field, and a field id carries the field's number, so ImapPort
// gives 5. Number 8, an empty, negative or trailing-garbage number, a near-miss name, another
// sheet's prefix and a bare name all give nullopt.
TEST(SetupControls, IdsNameEveryControlAndNothingElse) {
  for (const SetupField field : all_fields) {
    EXPECT_EQ(control_from_id(control_id(field)), SetupControl(field));
  }
  EXPECT_EQ(control_id(SetupField::ImapPort), "mail.setup:field:5");
  EXPECT_EQ(control_from_id("mail.setup:oauth-sign-in"), SetupControl(SetupButton::OAuthSignIn));
  EXPECT_EQ(control_id(SetupButton::Remove), "mail.setup:remove");
  EXPECT_EQ(accessible_name(SetupField::SmtpHost), "SMTP server");
  EXPECT_EQ(accessible_name(SetupButton::Save), "Save and verify");
  for (const char* id : {"mail.setup:field:8", "mail.setup:field:", "mail.setup:field:-1", "mail.setup:field:1x",
                         "mail.setup:saved", "mail.compose:save", "save"}) {
    EXPECT_EQ(control_from_id(id), std::nullopt) << id;
  }
}

}  // namespace
}  // namespace mail::setup
