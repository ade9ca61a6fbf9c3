#include "platform/grid/GridStore.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {
// Grows by half, not double, so that the reserve stays a small part of the store.
template <class Vector>
void reserveMore(Vector& vector, size_t more) {
  const size_t needed = vector.size() + more;
  if (needed <= vector.capacity()) return;
  vector.reserve(std::max(needed, vector.capacity() + vector.capacity() / 2 + 64));
}
}  // namespace

void GridStore::clear() {
  std::vector<Block>().swap(blocks_);
  std::vector<Row>().swap(rows_);
  std::vector<quint32>().swap(ends_);
  openBlock_ = 0;
}

void GridStore::swap(GridStore& other) noexcept {
  blocks_.swap(other.blocks_);
  std::swap(openBlock_, other.openBlock_);
  rows_.swap(other.rows_);
  ends_.swap(other.ends_);
}

void GridStore::setRowCount(qint32 count) {
  if (count == 0) {
    clear();
    return;
  }
  if (static_cast<size_t>(count) > rows_.size()) reserveRows(count - rows_.size());
  rows_.resize(count, Row{0, 0, 0, 0});
}

void GridStore::reserveRows(size_t more) { reserveMore(rows_, more); }
void GridStore::reserveEnds(size_t more) { reserveMore(ends_, more); }

char16_t* GridStore::reserveText(quint32 n, quint32& block, quint32& start) {
  if (!blocks_.empty() && blocks_[openBlock_].capacity - blocks_[openBlock_].used >= n) {
    Block& open = blocks_[openBlock_];
    block = openBlock_;
    start = open.used;
    open.used += n;
    return open.text.get() + start;
  }
  reserveMore(blocks_, 1);
  // A line longer than a block gets a block of its own; the open block stays open.
  const bool own = n > kBlockChars / 4;
  const quint32 capacity = own ? n : kBlockChars;
  blocks_.push_back(Block{std::make_unique<char16_t[]>(capacity), n, capacity});
  block = static_cast<quint32>(blocks_.size() - 1);
  if (!own) openBlock_ = block;
  start = 0;
  return blocks_.back().text.get();
}

void GridStore::insertRow(qint32 at, QStringView line, qint32 maxFields) {
  // Find the fields first: nothing is changed until every allocation has succeeded.
  qsizetype length = 0;
  quint32 fields = 0;
  thread_local std::vector<quint32> ends;
  ends.clear();
  if (!line.isEmpty() && maxFields > 0) {
    qsizetype from = 0;
    for (;;) {
      const qsizetype tab = line.indexOf(u'\t', from);
      const qsizetype end = tab < 0 ? line.size() : tab;
      ends.push_back(static_cast<quint32>(end));
      ++fields;
      length = end;
      if (tab < 0 || fields == static_cast<quint32>(maxFields)) break;
      from = tab + 1;
    }
  }
  reserveRows(1);
  reserveEnds(fields);
  Row row{0, 0, static_cast<quint32>(ends_.size()), fields};
  if (length > 0) {
    char16_t* text = reserveText(static_cast<quint32>(length), row.block, row.start);
    std::memcpy(text, line.utf16(), static_cast<size_t>(length) * sizeof(char16_t));
  }
  ends_.insert(ends_.end(), ends.begin(), ends.end());
  rows_.insert(rows_.begin() + at, row);
}

QStringView GridStore::cell(qint32 row, qint32 col) const {
  const Row& record = rows_[row];
  if (static_cast<quint32>(col) >= record.fieldCount) return {};
  const quint32 begin = col == 0 ? 0 : ends_[record.firstEnd + col - 1] + 1;
  const quint32 end = ends_[record.firstEnd + col];
  return QStringView(blocks_[record.block].text.get() + record.start + begin, end - begin);
}

void GridStore::setCell(qint32 row, qint32 col, QStringView text) {
  const Row& old = rows_[row];
  const quint32 fields = std::max<quint32>(old.fieldCount, static_cast<quint32>(col) + 1);
  quint32 length = 0;
  for (quint32 i = 0; i < fields; ++i)
    length += static_cast<quint32>(i == static_cast<quint32>(col) ? text.size()
                                                                   : cell(row, i).size()) + 1;
  reserveEnds(fields);
  Row record{0, 0, static_cast<quint32>(ends_.size()), fields};
  // The old characters stay where they are until the row is stored anew.
  std::vector<char16_t> joined(length);
  quint32 position = 0;
  std::vector<quint32> ends;
  ends.reserve(fields);
  for (quint32 i = 0; i < fields; ++i) {
    const QStringView field = i == static_cast<quint32>(col) ? text : cell(row, i);
    std::copy(field.utf16(), field.utf16() + field.size(), joined.begin() + position);
    position += static_cast<quint32>(field.size());
    ends.push_back(position);
    joined[position++] = u'\t';
  }
  char16_t* target = reserveText(length, record.block, record.start);
  std::copy(joined.begin(), joined.end(), target);
  ends_.insert(ends_.end(), ends.begin(), ends.end());
  rows_[row] = record;
}

void GridStore::limitFields(qint32 maxFields) {
  const quint32 limit = static_cast<quint32>(std::max(maxFields, 0));
  for (Row& row : rows_) row.fieldCount = std::min(row.fieldCount, limit);
}

qint64 GridStore::bytesUsed() const {
  qint64 bytes = static_cast<qint64>(blocks_.capacity() * sizeof(Block));
  for (const Block& block : blocks_) bytes += static_cast<qint64>(block.capacity) * 2;
  bytes += static_cast<qint64>(rows_.capacity() * sizeof(Row));
  bytes += static_cast<qint64>(ends_.capacity() * sizeof(quint32));
  return bytes;
}

}  // namespace platform
