// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

// The frame of every fuzz target: one application directory per process, and a broken property
// or an unexpected refusal turned into a crash that libFuzzer keeps as an artifact.

#include "checks/checkcore.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

inline const QString &fuzzAppDir()
{
    static QTemporaryDir dir;
    static const QString app = [] {
        if (!dir.isValid()) {
            std::fprintf(stderr, "no temporary directory: %s\n", qPrintable(dir.errorString()));
            std::abort();
        }
        return fuzzcheck::prepareAppDir(dir.path());
    }();
    return app;
}

template <typename Check> int runCheck(Check check, const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        check(fuzzAppDir(), bytes);
    } catch (const fuzzcheck::Failure &f) {
        std::fprintf(stderr, "property broken: %s\n", f.what());
        std::abort();
    } catch (const AppError &e) {
        std::fprintf(stderr, "unexpected refusal: %s\n", e.what());
        std::abort();
    }
    return 0;
}

#define MORVENTA_FUZZ_TARGET(check)                                                                          \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)                                  \
    {                                                                                                        \
        return runCheck(check, data, size);                                                                  \
    }
