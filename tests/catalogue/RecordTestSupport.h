#pragma once

#include "common/SafeFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace quillet::test {

// What a record file holds: the UTF-8 byte-order mark and the compact text.
inline QByteArray RecordBytes(const QString& text) {
    return "\xEF\xBB\xBF" + text.toUtf8();
}

inline void WriteRecord(const QString& path, const QString& text) {
    WriteFileAtomically(path, RecordBytes(text));
}

// Runs action and checks that it raises an error with exactly this message.
inline ::testing::AssertionResult FailsWith(const std::function<void()>& action,
                                            const QString& message) {
    try {
        action();
    } catch (const std::exception& error) {
        if (QString::fromUtf8(error.what()) == message)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "raised \"" << error.what() << "\" instead of \""
                                             << message.toStdString() << "\"";
    }
    return ::testing::AssertionFailure() << "raised nothing";
}

} // namespace quillet::test
