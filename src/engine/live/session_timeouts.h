#pragma once

// IMAP and SMTP sessions are bounded alike.
#include "engine/session_timeouts.h"
