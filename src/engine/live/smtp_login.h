#pragma once

#include "engine/live/credentials.h"
#include "engine/smtp/sasl.h"

namespace mail::engine::live {

// How the account logs in to its submission server. A password may go by PLAIN or
// LOGIN, PLAIN first; an access token goes by XOAUTH2 alone, as the providers that
// issue tokens expect it: offered as a password, they refuse it.
smtp::SmtpLogin smtp_login(const Credentials& credentials);

}  // namespace mail::engine::live
