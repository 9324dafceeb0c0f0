#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lw {

// Sound as the device takes it: 16-bit samples, the channels interleaved.
struct DecodedSound {
  std::vector<std::int16_t> Samples;
  int Channels = 0;
  int Rate = 0;
};

// An Ogg Vorbis file in memory, mono or stereo. Opening it reads its headers alone, which tell its length; decoding
// the sound takes some milliseconds for each minute, and may run on another thread, as long as only one uses it.
// The comments CLIP_START and CLIP_LENGTH, if it has them, mark the frames that are the sound: a loop is stored with
// some of its other end on either side, so that the encoder codes its seam as it does any other moment.
class OggVorbisFile {
 public:
  // `file` names it in errors. Throws ContentError when the bytes are no such file.
  OggVorbisFile(std::string file, std::string bytes);
  OggVorbisFile(const OggVorbisFile&) = delete;
  OggVorbisFile& operator=(const OggVorbisFile&) = delete;
  ~OggVorbisFile();

  int Channels() const { return channels_; }
  int Rate() const { return rate_; }
  double Seconds() const { return static_cast<double>(frames_) / rate_; }

  // All of its sound. Throws ContentError when the stream is damaged or changes its channels or rate on the way.
  DecodedSound Decode();

 private:
  struct Reader;

  // The frames over which a loop's start fades in from the frames after its end.
  static constexpr std::int64_t SeamFrames = 1024;

  void FindClip();
  void JoinSeam(std::vector<std::int16_t>& samples) const;

  std::string file_;
  std::unique_ptr<Reader> reader_;
  int channels_ = 0;
  int rate_ = 0;
  // The frames that are the sound, of those in the file.
  std::int64_t clipStart_ = 0;
  std::int64_t frames_ = 0;
  // The frames after a loop's end that are read for its seam.
  std::int64_t wrap_ = 0;
};

}  // namespace lw
