/*
 * Makes new random ids by formatting a QUuid without braces in upper case.
 */
#include "IdGenerator.h"

#include <QUuid>

namespace quillet {

QString TIDGenerator::GenerateUUID() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace quillet
