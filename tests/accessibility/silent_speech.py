# A speech server for Orca that says nothing: Orca's debug log records each
# utterance before it reaches the server, and a test has no sound. Orca 43
# asks for getSpeechServer and getInfo, Orca 47 for get_speech_server and
# get_info: both names answer.
from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _only = None

    @staticmethod
    def getFactoryName():
        return "Silence"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._only is None:
            SpeechServer._only = SpeechServer()
        return SpeechServer._only

    get_speech_server = getSpeechServer

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._only = None

    def getInfo(self):
        return ["Silence", "silence"]

    get_info = getInfo

    def getVoiceFamilies(self):
        return []
