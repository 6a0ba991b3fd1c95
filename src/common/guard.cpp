// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "guard.h"

#include "apperror.h"
#include "prompter.h"

// Turns a std::exception thrown by the command into false, with an error box unless it is a
// SilentAbort. The specific handlers must stand before the std::exception one, which would catch
// their types too.
bool runGuarded(IPrompter &prompter, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const SilentAbort &) {
    } catch (const AppError &e) {
        prompter.error(e.text());
    } catch (const std::bad_alloc &) {
        prompter.error(QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        prompter.error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
