// The grid's cell texts, kept compactly: each row is one run of characters (its fields as they
// came, separated by one character) in a large shared text block, plus the end offset of each
// field. No object per cell and no allocation per row, so a hundred thousand result lines go in
// fast and take little more than their own UTF-16 size.
//
// A row holds at most as many fields as it was given; a cell beyond them reads as empty text.
// Rewriting a cell stores the row anew and leaves the old characters unused until clear().
//
// Allocation failure raises std::bad_alloc; the store is then as it was before the call.
#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace platform {

class GridStore {
 public:
  GridStore() = default;
  GridStore(const GridStore&) = delete;
  GridStore& operator=(const GridStore&) = delete;

  qint32 rowCount() const { return static_cast<qint32>(rows_.size()); }

  // Removes all rows and gives their memory back.
  void clear();
  void swap(GridStore& other) noexcept;
  // Drops rows from the end or appends empty rows. REQUIRES: count >= 0.
  void setRowCount(qint32 count);

  // Inserts a row at position at (0..rowCount) from line split at each tab, keeping at most
  // maxFields fields. An empty line gives a row without fields.
  void insertRow(qint32 at, QStringView line, qint32 maxFields);

  // The text of a cell; empty beyond the row's fields. REQUIRES: row in 0..rowCount-1, col >= 0.
  QStringView cell(qint32 row, qint32 col) const;
  // Sets the text of a cell (a tab in it stays in the cell). REQUIRES: as cell().
  void setCell(qint32 row, qint32 col, QStringView text);

  // Forgets every field at position maxFields or later.
  void limitFields(qint32 maxFields);

  // Bytes that the store holds: text blocks, row records and field offsets, reserve included.
  qint64 bytesUsed() const;

 private:
  struct Row {
    quint32 block;       // text block of the row's characters
    quint32 start;       // first character in that block
    quint32 firstEnd;    // index in ends_ of the first field's end
    quint32 fieldCount;  // fields stored
  };
  struct Block {
    std::unique_ptr<char16_t[]> text;
    quint32 used;
    quint32 capacity;
  };
  static constexpr quint32 kBlockChars = 1u << 15;  // 64 KiB of UTF-16 per shared block

  // Room for n characters; sets block and start. May allocate a block.
  char16_t* reserveText(quint32 n, quint32& block, quint32& start);
  void reserveEnds(size_t more);
  void reserveRows(size_t more);

  std::vector<Block> blocks_;
  quint32 openBlock_ = 0;     // the block new text goes to (when blocks_ is not empty)
  std::vector<Row> rows_;
  std::vector<quint32> ends_;  // per field: offset after its last character, from the row start
};

}  // namespace platform
