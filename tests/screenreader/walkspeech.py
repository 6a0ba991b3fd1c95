# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# A speech server for Orca that speaks into a file: one utterance a line, written at once, so
# the walk reads what Orca said without a sound device or a speech daemon. Orca finds it by its
# module name in the settings folder (the "speechServerFactory" setting).
import os

from orca import speechserver

_SPOKEN = os.environ.get("MORVENTA_WALK_SPEECH", "/dev/null")


class SpeechServer(speechserver.SpeechServer):
    _server = None

    @staticmethod
    def getFactoryName():
        return "walk"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._server is None:
            SpeechServer._server = SpeechServer()
        return SpeechServer._server

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._server = None

    def __init__(self):
        super().__init__()
        self._out = open(_SPOKEN, "a", buffering=1, encoding="utf-8")

    def _say(self, text):
        text = " ".join(str(text or "").split())
        if text:
            self._out.write(text + "\n")

    def getInfo(self):
        return ["walk", "walk"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        self._say(text)

    def speakCharacter(self, character, acss=None):
        self._say(character)

    def speakKeyEvent(self, event, acss=None):
        pass

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _acss in utteranceIterator:
            self._say(getattr(context, "utterance", ""))

    def stop(self):
        pass

    def shutdown(self):
        pass

    def reset(self, text=None, acss=None):
        pass
