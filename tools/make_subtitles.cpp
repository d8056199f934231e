// Writes the subtitles of every dialogue line from content/dialogue/lines.json: each line is
// spoken cue by cue in its speaker's voice exactly as the game speaks it, and each cue's times in
// line_NN.en.srt and line_NN.ru.srt are where its words fall in that clip. Run it after changing a
// line or a voice (cmake --build --preset release --target subtitles); the frontend tests check
// that the files still fit the clips.
//
//   make_subtitles CONTENT_DIR
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/audio/speech.h"
#include "frontend/dialogue_lines.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_subtitles CONTENT_DIR\n";
    return 2;
  }
  const std::string content = argv[1];
  std::ifstream in(content + "/dialogue/lines.json");
  std::stringstream json;
  json << in.rdbuf();
  const gw::DialogueLoad load = gw::parseDialogue(json.str(), content + "/dialogue/lines.json");
  if (!load.ok()) {
    std::cerr << load.error << "\n";
    return 1;
  }
  if (!eng::Speech::available()) {
    std::cerr << "espeak-ng is not available; no subtitles written\n";
    return 1;
  }
  eng::Speech speech;
  speech.setVoicesFile(content + "/voices.json");
  for (size_t i = 0; i < load.lines.size(); ++i) {
    const gw::DialogueLine& line = load.lines[i];
    const gw::LineVoice voice = gw::speakLine(speech, line);
    if (!voice.clip) {
      std::cerr << "line " << i << ": no voice could be made\n";
      return 1;
    }
    for (bool ru : {false, true}) {
      const std::string path = content + "/dialogue/" + gw::subtitleFileName(static_cast<int>(i), ru);
      std::ofstream out(path, std::ios::binary);
      out << gw::writeSubRip(line, voice.times, ru);
      if (!out) {
        std::cerr << path << ": cannot be written\n";
        return 1;
      }
    }
    std::printf("line %2zu  %-8s %5.2f s  %s\n", i, line.speaker.c_str(), voice.clip->length(), line.name.c_str());
  }
  return 0;
}
