#pragma once

#include "quillet/shell/FXVersion.h"

#include <QByteArray>
#include <QString>
#include <compare>

namespace quillet {

class FXAppManagerClass;

// The body of the update request: {"mode":"getversion","app":...,"client-version":...}, the last
// member only for a non-empty version; every character below 32 or above 127 is escaped.
QByteArray BuildUpdateRequestBody(const QString& apiName, const FXVersion& runningVersion);

struct TUpdateCheckResult {
    FXVersion ServerVersion; // with the answer in APIResponse when the check succeeded
    std::strong_ordering Result = std::strong_ordering::equal; // server against running
    bool Success = false;
    double When = 0; // days since 1899-12-30, local time
};

// Asks the update service at endpoint (POST, TLS 1.2) which version is current. Never raises:
// any failure gives Success false and an equal result.
TUpdateCheckResult RequestUpdateCheck(const QString& endpoint, const QString& apiName,
                                      const FXVersion& runningVersion);

// Runs the check for the application manager and records its outcome there.
void CheckForUpdates(FXAppManagerClass& manager);

// The "updateurl" text of the last answer; empty when there is none.
QString UpdateURL(const FXVersion& serverVersion);

} // namespace quillet
