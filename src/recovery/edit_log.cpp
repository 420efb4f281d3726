#include "recovery/edit_log.h"

#include <algorithm>

namespace tagloom::recovery {

void EditLog::reset(std::size_t length) {
  pieces_.clear();
  if (length > 0) pieces_.push_back({true, 0, length});
  length_ = baseLength_ = length;
  newUnits_ = 0;
  valid_ = true;
}

void EditLog::lose() {
  pieces_.clear();
  pieces_.shrink_to_fit();
  length_ = newUnits_ = baseLength_ = 0;
  valid_ = false;
}

bool EditLog::baseGrew(std::size_t added) {
  if (!valid_) return false;
  Piece* last = pieces_.empty() ? nullptr : &pieces_.back();
  if (last && last->fromBase && last->start + last->length == baseLength_)
    last->length += added;
  else if (added > 0)
    pieces_.push_back({true, baseLength_, added});
  baseLength_ += added;
  length_ += added;
  return true;
}

std::size_t EditLog::splitAt(std::size_t position) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    Piece& p = pieces_[i];
    if (position == at) return i;
    if (position < at + p.length) {
      const std::size_t head = position - at;
      Piece tail{p.fromBase, p.fromBase ? p.start + head : 0, p.length - head};
      p.length = head;
      pieces_.insert(pieces_.begin() + std::ptrdiff_t(i) + 1, tail);
      return i + 1;
    }
    at += p.length;
  }
  return pieces_.size();
}

bool EditLog::replace(std::size_t position, std::size_t removed, std::size_t added) {
  if (!valid_) return false;
  // The editor may count its own last line end on both sides.
  if (position > length_) {
    lose();
    return false;
  }
  if (position + removed > length_) {
    const std::size_t over = position + removed - length_;
    if (over > added) {
      lose();
      return false;
    }
    removed -= over;
    added -= over;
  }
  const std::size_t first = splitAt(position);
  const std::size_t last = splitAt(position + removed);
  // splitAt(position + removed) may have split a piece before `first`'s index moved: the
  // first split stays put, as the second lies at or after it.
  for (std::size_t i = first; i < last; ++i)
    if (!pieces_[i].fromBase) newUnits_ -= pieces_[i].length;
  pieces_.erase(pieces_.begin() + std::ptrdiff_t(first), pieces_.begin() + std::ptrdiff_t(last));
  std::size_t at = first;
  if (added > 0) {
    // Typing on at the end of new text grows that piece.
    if (at > 0 && !pieces_[at - 1].fromBase) {
      pieces_[at - 1].length += added;
    } else {
      pieces_.insert(pieces_.begin() + std::ptrdiff_t(at), Piece{false, 0, added});
      ++at;
    }
    newUnits_ += added;
  }
  // New text meeting new text is one piece.
  if (at > 0 && at < pieces_.size() && !pieces_[at - 1].fromBase && !pieces_[at].fromBase) {
    pieces_[at - 1].length += pieces_[at].length;
    pieces_.erase(pieces_.begin() + std::ptrdiff_t(at));
  }
  length_ = length_ - removed + added;
  return true;
}

}  // namespace tagloom::recovery
