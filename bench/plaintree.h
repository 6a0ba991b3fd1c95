// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QVariantMap>

#include <memory>

class QMainWindow;

// The start-up baseline: a window's widget tree taken down from a live window as plain data
// (each control's standard Qt class, its geometry, texts and the other properties in which it
// differs from a fresh control of that class; the menus with their items), and built again
// from that data with standard Qt controls only, without the program's data, rules or refresh.
// The description holds Qt Core types only, so it crosses to a fresh process as a file.
namespace plaintree {

QVariantMap describe(const QMainWindow &window);

// The same controls, sizes, menus and commands, built from standard Qt classes.
std::unique_ptr<QMainWindow> build(const QVariantMap &description);
// Only the window, its menus and a tool bar with its commands, over an empty client area.
std::unique_ptr<QMainWindow> buildBare(const QVariantMap &description);

// Whether two descriptions hold the same controls (kinds, places, texts, fonts) and menus: a
// window built from a description describes as that description, but for what only the sheet
// grids' descriptions hold.
bool sameControls(const QVariantMap &a, const QVariantMap &b);

// The number of controls in the description.
int controlCount(const QVariantMap &description);

bool save(const QVariantMap &description, const QString &path);
QVariantMap load(const QString &path);

} // namespace plaintree
