"""A speech server for Orca that says nothing: Orca writes each utterance to its debug log
("SPEECH OUTPUT: ...") before handing it to the server, so the test reads what a user would hear
without a sound card or a speech synthesizer (Orca waits on speech-dispatcher without either).
Orca writes that log in blocks; the server flushes it with each utterance, so that the test reads
each one as it is said."""

from orca import debug, speechserver


def _flush_log():
    if debug.debugFile is not None:
        debug.debugFile.flush()


class SpeechServer(speechserver.SpeechServer):
    _server = None

    @staticmethod
    def getFactoryName():
        return "tunara-silent"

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
        pass

    def getInfo(self):
        return ["tunara-silent", "tunara-silent"]

    def getVoiceFamilies(self):
        return []

    def speakCharacter(self, character, acss=None):
        _flush_log()

    def speakKeyEvent(self, event, acss=None):
        _flush_log()

    def speak(self, text=None, acss=None, interrupt=True):
        _flush_log()

    def sayAll(self, utteranceIterator, progressCallback):
        _flush_log()

    def stop(self):
        pass

    def shutdown(self):
        pass

    def reset(self, text=None, acss=None):
        pass
