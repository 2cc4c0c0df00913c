// DOS text files, as DOS text mode reads and writes them.
//
// Reading: CR LF is one line end, a lone LF ends a line too, a lone CR is an
// ordinary character, a Ctrl-Z byte ends the file. A line is read up to and
// including its line end with at most 127 characters before it; a longer
// line is read in pieces of 127, each handed out as a line of its own, the
// last piece with the line end. NUL bytes are kept.
//
// The file is read in blocks of 128 KiB, or taken in the blocks that its
// source lends; a line is handed out as a view into the block, and only the
// start of a line that a block cuts off is moved, in front of the next
// block. So reading takes the same memory for any file, and bytes that a
// source lends are never copied.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/platform.h"
#include "text/record_lines.h"
#include "text/text_search.h"

namespace xferview {

inline constexpr char kCtrlZ = 26;
inline constexpr char kCarriageReturn = 13;

// One line as read, its line end ('\n') included when it had one.
struct TextLine {
  static constexpr std::size_t kMaxText = 127;  // characters before the line end
  char chars[kMaxText + 2];                     // the text, '\n' and a NUL
  std::size_t length = 0;

  std::string_view View() const { return {chars, length}; }
  bool EndsWithNewline() const { return length > 0 && chars[length - 1] == '\n'; }
  // The line without its line end.
  std::string_view Text() const { return {chars, EndsWithNewline() ? length - 1 : length}; }
};

// The same line, left in the reader's buffer: valid until the reader reads
// again. A CR LF line end shows as '\n', as in a TextLine.
struct LineView {
  const char* chars = nullptr;
  std::size_t length = 0;

  std::string_view View() const { return {chars, length}; }
  bool EndsWithNewline() const { return length > 0 && chars[length - 1] == '\n'; }
  std::string_view Text() const { return {chars, EndsWithNewline() ? length - 1 : length}; }
};

// Whether readers may search the bytes in hand for a text (ReadLineHolding,
// LineHolds, PassOverRecordsWithout) rather than go line by line and test
// each line; on by default. Tests turn it off to compare the log readers
// with the plain way of reading.
void AllowSearchInBuffer(bool allow);

class DosTextReader {
 public:
  explicit DosTextReader(std::unique_ptr<ByteSource> source);
  DosTextReader(const DosTextReader&) = delete;
  DosTextReader& operator=(const DosTextReader&) = delete;

  // Reads the next line; false at the end of the file, and after a read
  // error, which failed() then tells apart from the end. After a read error
  // no line is handed out that the error cut short.
  bool ReadLine(TextLine& line);
  bool ReadLine(LineView& line);

  // Reads on to the next line that holds `text`, as ReadLine and a test of
  // each line would, passing over the lines before it; false when no line
  // up to the end holds it. A text split over two pieces of a long line is
  // in neither.
  bool ReadLineHolding(std::string_view text, LineView& line);

  // Whether `line`, the line just read, holds `text`. Asked of line after
  // line with the same text, it searches the buffer once rather than each
  // line on its own.
  bool LineHolds(const LineView& line, std::string_view text);

  // Passes over lines of two-line records, one piece each and none
  // holding `text`, taking each into `place`, and says how many; so a
  // reader of records need not read each line of the records of other
  // days. It stops before the first line that may be a longer one or hold
  // the text, or sooner: how far it gets says nothing about the lines after.
  std::size_t PassOverRecordsWithout(std::string_view text, RecordPlace& place);

  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kPageSize = 4096;
  static constexpr std::size_t kBlockSize = 128 * 1024;
  // The most bytes that decide where a piece ends: 127 characters, CR, LF.
  static constexpr std::size_t kPieceBytes = TextLine::kMaxText + 2;

  // The bytes read that ReadLine takes into hand at a time: a line needs
  // no more, and what is left may be searched by a pass over records.
  static constexpr std::size_t kLineStep = 4096;

  static_assert(LentBytes::kRoomBefore >= kPieceBytes, "the start of a line cut off fits before a lent block");

  char* block() { return storage_->bytes + kPageSize; }
  char* block_end() { return storage_->bytes + kPageSize + kBlockSize; }
  // Takes up to `wanted` more bytes into hand, reading or taking in more
  // when all read are taken; at most kPieceBytes - 1 may be in hand then.
  // False when no more come: at the end, after a Ctrl-Z or a read error.
  bool ReadMore(std::size_t wanted);
  // Reads more after the bytes in hand, moving them in front of the block
  // when the block is full; gives what the source's Read gave.
  std::ptrdiff_t ReadIntoBlock();
  // Takes the next block that the source lends, with the bytes in hand
  // put in front of it; gives its size as Read would. A source that does
  // not lend is read into the block from then on.
  std::ptrdiff_t TakeLentBlock();
  // Takes up to `wanted` of the bytes read into hand, searched for a Ctrl-Z.
  void TakeSearched(std::size_t wanted);
  // Takes the bytes read up to `to` into hand, which a search found to
  // hold no Ctrl-Z.
  void TakeWithoutCtrlZ(char* to);
  void HandOut(LineView& line, std::size_t length, char* next);
  // The last line of a file that ended without a line end.
  bool HandOutRest(LineView& line);
  // Passes over the lines in hand that end in hand, and the full pieces of
  // the last one, none of which holds the text being sought.
  void PassOverLinesInHand();
  // The start of the piece that holds the byte at `at`.
  char* PieceStartOf(char* at) const;
  // Where `text`, which SoughtInBuffer, first stands at or after `from` in
  // hand, or end_; searched once for many calls.
  const char* NextPlaceOf(std::string_view text, const char* from);

  std::unique_ptr<ByteSource> source_;
  // Whether the source lends its blocks: asked at the first read.
  enum class Intake { kUnasked, kLent, kCopied };
  Intake intake_ = Intake::kUnasked;
  // A page in front of the block holds the start of a line that the last
  // block cut off, so that the whole line lies in one stretch. On the heap:
  // a reader on the stack of a small one (ulimit -s) would overflow it.
  struct alignas(kPageSize) Storage {
    char bytes[kPageSize + kBlockSize];
  };
  std::unique_ptr<Storage> storage_;
  char* begin_;     // the next byte to hand out
  char* end_;       // after the bytes in hand, searched for a Ctrl-Z; or at the Ctrl-Z
  char* read_end_;  // after the last byte read, or at the Ctrl-Z
  bool ended_ = false;
  bool failed_ = false;

  // What NextPlaceOf last searched for (a longer text is not kept), from
  // where, and where it was found (end_ when nowhere in hand); forgotten
  // when more bytes come.
  char sought_[32];
  std::size_t sought_size_ = 0;
  const char* searched_from_ = nullptr;
  const char* found_at_ = nullptr;

  // The last line handed out, when it ended in CR LF in a lent block.
  char line_copy_[TextLine::kMaxText + 1];
};

}  // namespace xferview
