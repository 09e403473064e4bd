// platform/testing/source_dir.h
#pragma once

#include <QString>

// The root of the source tree, where tests find the schema and their helper scripts: ORX_SOURCE_DIR from the
// environment (CTest sets it), else the tree this was built from.
inline QString TestSourceDir() {
    const QString fromEnvironment = qEnvironmentVariable("ORX_SOURCE_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(ORX_SOURCE_DIR) : fromEnvironment;
}
