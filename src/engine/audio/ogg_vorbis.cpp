/*
 * Turns an Ogg Vorbis file held in memory into 16-bit samples. The constructor opens the stream
 * over Reader, checks its channels, rate and length, and lets FindClip narrow the length to the
 * part that the tags mark. Decode then reads that part with a few frames past its end, which
 * JoinSeam blends into the start before they are cut off. All of it shares one stream with one
 * read position, so it is not for two threads at once.
 */
#include "engine/audio/ogg_vorbis.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/core/errors.h"

namespace lw {

// The decoder reads through these callbacks from the bytes in memory.
struct OggVorbisFile::Reader {
  explicit Reader(std::string bytes) : Bytes(std::move(bytes)) {}
  // A failed ov_open_callbacks leaves nothing to clear, hence the flag. When the file's
  // constructor throws later on, reader_ is destroyed all the same and the stream is cleared here.
  ~Reader() {
    if (IsOpen) ov_clear(&Vorbis);
  }

  // Keeps fread's contract: the result counts whole items, and 0 means the end. The subtraction is
  // unsigned, so it relies on Position never passing the size of Bytes, which Seek ensures.
  static std::size_t Read(void* into, std::size_t size, std::size_t count, void* source) {
    auto& reader = *static_cast<Reader*>(source);
    const std::size_t bytes = std::min(size * count, reader.Bytes.size() - reader.Position);
    std::memcpy(into, reader.Bytes.data() + reader.Position, bytes);
    reader.Position += bytes;
    return size == 0 ? 0 : bytes / size;
  }

  // Keeps fseek's contract: 0 when moved, -1 with the position untouched when the target lies
  // outside the bytes. The very end is allowed, and the next Read there gives 0.
  static int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& reader = *static_cast<Reader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader.Bytes.size());
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader.Position)
                                                  : size;
    if (base + offset < 0 || base + offset > size) return -1;
    reader.Position = static_cast<std::size_t>(base + offset);
    return 0;
  }

  static long Tell(void* source) { return static_cast<long>(static_cast<Reader*>(source)->Position); }

  std::string Bytes;
  std::size_t Position = 0;
  OggVorbis_File Vorbis{};
  bool IsOpen = false;
};

OggVorbisFile::OggVorbisFile(std::string file, std::string bytes)
    : file_(std::move(file)), reader_(std::make_unique<Reader>(std::move(bytes))) {
  // There is no close callback, as Reader owns the bytes. Seek and Tell make the stream seekable,
  // which ov_pcm_total needs to know the length and ov_pcm_seek to reach a clip's start.
  const ov_callbacks callbacks{&Reader::Read, &Reader::Seek, nullptr, &Reader::Tell};
  if (ov_open_callbacks(reader_.get(), &reader_->Vorbis, nullptr, 0, callbacks) != 0) {
    throw ContentError(file_, 0, "not an Ogg Vorbis file");
  }
  reader_->IsOpen = true;
  const vorbis_info* info = ov_info(&reader_->Vorbis, -1);
  frames_ = ov_pcm_total(&reader_->Vorbis, -1);
  // ov_pcm_total reports failure as a negative number, so the test of frames_ covers that as well
  // as an empty sound.
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || frames_ <= 0) {
    throw ContentError(file_, 0, "not a mono or stereo sound");
  }
  // The game's longest piece runs for about a minute; a length far beyond it is a broken header.
  constexpr long LongestSeconds = 20 * 60;
  // This bounds what Decode will allocate: at 44100 frames a second, the most is 52,920,000
  // frames.
  if (frames_ > info->rate * LongestSeconds) throw ContentError(file_, 0, "longer than 20 minutes");
  channels_ = info->channels;
  rate_ = static_cast<int>(info->rate);
  // Comes last, since the tags are checked against the whole file's frames_, which it then
  // replaces.
  FindClip();
}

void OggVorbisFile::FindClip() {
  const vorbis_comment* comments = ov_comment(&reader_->Vorbis, -1);
  // The first comment with the tag decides. No such comment gives nullopt, while one whose text is
  // not wholly a non-negative number, as "12a" or an empty one, throws.
  const auto number = [this, comments](std::string_view tag) -> std::optional<std::int64_t> {
    for (int index = 0; comments && index < comments->comments; ++index) {
      const std::string_view comment(comments->user_comments[index], comments->comment_lengths[index]);
      if (!comment.starts_with(tag) || comment.substr(tag.size(), 1) != "=") continue;
      const std::string_view text = comment.substr(tag.size() + 1);
      std::int64_t value = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        throw ContentError(file_, 0, std::string(tag) + " is no count");
      }
      return value;
    }
    return std::nullopt;
  };
  const std::optional<std::int64_t> start = number("CLIP_START");
  const std::optional<std::int64_t> length = number("CLIP_LENGTH");
  if (!start && !length) return;
  // Either both tags are there or neither. Subtracting, rather than adding start and length,
  // cannot overflow for huge tags, and a length beyond the file makes the right side negative,
  // which refuses any start.
  if (!start || !length || *length == 0 || *start > frames_ - *length) {
    throw ContentError(file_, 0, "CLIP_START and CLIP_LENGTH do not mark frames of the sound");
  }
  clipStart_ = *start;
  // Must run before frames_ changes. With 100,000 frames in the file, a start of 2,000 and a
  // length of 96,000, there are 2,000 frames after the end, and SeamFrames then cuts wrap_ to
  // 1,024. Without tags wrap_ stays 0 and there is no seam.
  wrap_ = std::min(frames_ - *start - *length, *length / 2);
  wrap_ = std::min<std::int64_t>(wrap_, SeamFrames);
  frames_ = *length;
}

// Defined here because the unique_ptr can only delete a Reader whose definition is visible.
OggVorbisFile::~OggVorbisFile() = default;

DecodedSound OggVorbisFile::Decode() {
  DecodedSound sound{.Channels = channels_, .Rate = rate_};
  // A newly opened stream already stands at frame 0, so only a later start needs the seek.
  if (clipStart_ > 0 && ov_pcm_seek(&reader_->Vorbis, clipStart_) != 0) {
    throw ContentError(file_, 0, "the sound is damaged");
  }
  // The length that the headers tell bounds what is kept, whatever the stream holds besides.
  sound.Samples.resize(static_cast<std::size_t>(frames_ + wrap_) * channels_);
  const auto bytes = static_cast<long>(sound.Samples.size() * sizeof(std::int16_t));
  auto* into = reinterpret_cast<char*>(sound.Samples.data());
  long done = 0;
  while (done < bytes) {
    int section = 0;
    constexpr int BigEndian = std::endian::native == std::endian::big ? 1 : 0;
    // One call may give far less than was asked for, so the loop goes on until the buffer is full
    // or the stream ends.
    const long read = ov_read(&reader_->Vorbis, into + done, static_cast<int>(std::min(bytes - done, 1L << 16)),
                              BigEndian, 2, 1, &section);
    if (read == 0) break;
    if (read < 0) throw ContentError(file_, 0, "the sound is damaged");
    // A file may chain several streams, each with its own format; samples of another format would
    // not fit the interleaving of those already read.
    const vorbis_info* info = ov_info(&reader_->Vorbis, section);
    if (info->channels != channels_ || info->rate != rate_) {
      throw ContentError(file_, 0, "the channels or the rate change inside the sound");
    }
    done += read;
  }
  if (done < bytes) throw ContentError(file_, 0, "the sound ends before its length");
  JoinSeam(sound.Samples);
  // The extra frames have done their work in JoinSeam, and must not be heard.
  sound.Samples.resize(static_cast<std::size_t>(frames_) * channels_);
  return sound;
}

// The encoder's small errors differ between the loop's end and its start, which would make a faint click where one
// follows the other. The frames after the end are the start again, coded on from the end: the start fades in from
// them, so that the end runs on into it as the file does.
void OggVorbisFile::JoinSeam(std::vector<std::int16_t>& samples) const {
  const std::size_t count = static_cast<std::size_t>(wrap_) * channels_;
  const std::size_t end = static_cast<std::size_t>(frames_) * channels_;
  for (std::size_t index = 0; index < count; ++index) {
    // Dividing by the channels gives both samples of a stereo frame the same weight. Over 1,024
    // frames it climbs from 0.5/1024 to 1023.5/1024. The two weights add up to 1, so the blend
    // lies between the two samples and fits 16 bits.
    const double own = (static_cast<double>(index / channels_) + 0.5) / static_cast<double>(wrap_);
    samples[index] = static_cast<std::int16_t>(std::lround(own * samples[index] + (1 - own) * samples[end + index]));
  }
}

}  // namespace lw
