#pragma once
// Sequential text files as the classic runtime reads and writes them:
// Windows-1252, CR LF written, CR LF, LF or CR read, and the Input # field
// reader. Readers take bytes in memory so that tests and fuzzers feed them
// directly; ReadFileBytes is the one place a file is opened for reading.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

#include "platform/vb_error.h"

namespace tellumo {

// The largest file the readers take by default. No sounding, settings or
// template file comes near it; anything bigger is not one of ours, and loading
// it whole would only eat the memory.
inline constexpr qint64 kMaxReadFileBytes = 16 * 1024 * 1024;

// A file longer than a reader takes: error 75, as any file that cannot be
// read, with the limit it went past, so that the user is told the file is
// too large and what the limit is rather than that it could not be read.
class FileTooLarge : public vb::VbError {
 public:
  explicit FileTooLarge(qint64 limit);
  qint64 limit() const { return limit_; }

 private:
  qint64 limit_;
};

// "The file ... is too large: the limit is 16 MiB." in the current language,
// the limit in MiB when it is a whole number of them, else in bytes.
QString FileTooLargeText(const QString& path, qint64 limit);

// Whole file as bytes; VbError 53 (not found) or 75 (cannot be read). Only a
// regular file is read: a folder, a FIFO, a socket or a device is refused
// with 75 (a FIFO without a writer would block the program for good), and so
// is a file longer than maxBytes (FileTooLarge), before anything of it is
// read.
QByteArray ReadFileBytes(const QString& path, qint64 maxBytes = kMaxReadFileBytes);

// Reads a file of any size line by line, in pieces, so that only the line
// in hand is in memory: `each` gets every line without its end (CR LF, LF or
// CR; a last line without an end too) and returns false to stop. A line
// longer than maxLineBytes is passed cut to its first maxLineBytes bytes,
// with `cut` set. The same refusals as ReadFileBytes (53, 75; a regular
// file only), and 75 for a read that fails on the way.
void ReadFileLines(const QString& path, qsizetype maxLineBytes,
                   const std::function<bool(QByteArrayView line, bool cut)>& each);

// How a FieldReader ends a number.
enum class FieldFormat {
  // A field ends at a comma or a line end, numbers and texts alike: the
  // program's own files ("1.5 12.5" is one field, and not a number).
  Delimited,
  // Free format, as instruments and other programs write their text files:
  // a number ends at a blank, a comma or the line end ("1.5 12.5" reads two
  // numbers; blanks after it and one comma or line end that follows are
  // passed), and blank lines before a number are passed; a text still ends
  // at a comma or the line end unless it is quoted. Comma-delimited data
  // reads the same as in the delimited format, but for an empty number
  // field at a line end, which the free format does not see.
  Free,
};

// Input # over a file's bytes. A field ends at a comma or a line end (a
// number also at a blank in the free format); leading blanks are skipped; a
// text that starts with a double quote runs to the next double quote;
// reading when nothing is left raises error 62.
class FieldReader {
 public:
  explicit FieldReader(QByteArray bytes, FieldFormat format = FieldFormat::Delimited);

  // A number field: empty reads as 0; anything that is not a number raises
  // error 13.
  double readNumber();
  // A number field as a single; beyond the single range it overflows
  // (error 6) rather than becoming infinite.
  float readSingle();
  // A 16-bit integer field (rounded half to even, error 6 outside the range).
  int16_t readInteger();
  QString readText();
  // Line Input #: the rest of the current line, without its end.
  QString readLine();
  // Skips to just after the next line end (or to the end of the data).
  void skipLine();
  bool atEnd() const;
  // The line (from 1) on which the last field read, or failed to be read,
  // starts: where a reading error is reported.
  int lineOfLastField() const;

 private:
  QByteArray rawField(bool* quoted);
  QByteArray rawFreeNumber(bool* quoted);
  void endField();
  void skipBlanks();
  bool atLineEnd() const;
  void consumeLineEnd();

  QByteArray data_;
  FieldFormat format_;
  qsizetype pos_ = 0;
  qsizetype fieldStart_ = 0;
};

// Builds a text file's bytes: Windows-1252, every line ended by CR LF.
class TextWriter {
 public:
  void writeLine(const QString& line);
  const QByteArray& bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// Writes bytes to a file; VbError 76 (no such folder), 70 (permission
// denied) or 75 (any other failure: a full disk, a file-size limit, a folder
// or a device in the way). The bytes go to a new file in the same folder,
// which replaces the old one only once all of it is on the disk: a failed
// write leaves the old file as it was, byte for byte. The replacement keeps
// the old file's permission bits (and its owner where the system lets it); a
// symbolic link is followed, so its target is replaced and the link stays.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// Why a file could not be written, in the user's words and language, from
// the error WriteFileBytes raised and what stands at the path now: "a folder
// has that name", "/a/b is a file, not a folder", "its folder does not
// exist", "writing is not allowed there", else "write error".
QString WriteFailureReason(int number, const QString& path);

// "The file ... could not be written (why)." in the current language: the
// sentence every road that writes a file adds to its message of a failure,
// naming the file and giving WriteFailureReason.
QString FileNotWrittenText(int number, const QString& path);

}  // namespace tellumo
