// The editor's text as a base text (the page as it was read, or a full copy of the text
// taken earlier) and what was typed since: a list of pieces, each either a stretch of the
// base or a stretch of new text, which together are the text now. Every change the editor
// reports updates it; so a recovery copy need only hold the base's identity, the pieces
// and the new text, in proportion to what changed, not to the page.
#pragma once

#include <cstddef>
#include <vector>

namespace tagloom::recovery {

class EditLog {
 public:
  // A stretch of the text now: `length` units of the base from `start`, or of new text
  // (whose units are read from the text at copy time).
  struct Piece {
    bool fromBase = false;
    std::size_t start = 0;  // in the base; 0 for new text
    std::size_t length = 0;
    bool operator==(const Piece&) const = default;
  };

  // The text is the base, `length` units: one piece.
  void reset(std::size_t length);
  // The text is no longer known from a base (a text put in whole, a change that does not
  // fit): only a full copy will do until the next reset.
  void lose();
  bool valid() const { return valid_; }

  // `removed` units at `position` were replaced by `added` new ones. Reports that reach
  // past the end (the editor counts a last line end of its own) are cut to the text;
  // false, and the log is lost, when the change still does not fit.
  bool replace(std::size_t position, std::size_t removed, std::size_t added);
  // The base turned out longer by `added` units at its end (the rest of an opened page
  // came in): they come at the end of the text, after whatever was typed there.
  bool baseGrew(std::size_t added);

  std::size_t length() const { return length_; }
  std::size_t baseLength() const { return baseLength_; }
  std::size_t newUnits() const { return newUnits_; }
  const std::vector<Piece>& pieces() const { return pieces_; }

 private:
  // Splits the piece holding `position` there; returns the index of the piece starting at
  // it (pieces_.size() at the end).
  std::size_t splitAt(std::size_t position);

  std::vector<Piece> pieces_;
  std::size_t length_ = 0, newUnits_ = 0, baseLength_ = 0;
  bool valid_ = false;
};

}  // namespace tagloom::recovery
