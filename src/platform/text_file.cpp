#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/cp1252.h"
#include "platform/language.h"
#include "platform/vb.h"

namespace tellumo {

namespace {

// The error number of what the system said when a file could not be opened,
// created or put in place: the folder or file refuses writing (70), a part of
// the path is missing (76), anything else (75).
int SystemErrorNumber(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS: return vb::kErrPermissionDenied;
    case ENOENT:
    case ENOTDIR: return vb::kErrPathNotFound;
    default: return vb::kErrPathAccess;
  }
}

// Closes a descriptor on every way out of the reader.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileTooLarge::FileTooLarge(qint64 limit) : vb::VbError(vb::kErrPathAccess, "file too large"), limit_(limit) {}

QString FileTooLargeText(const QString& path, qint64 limit) {
  constexpr qint64 kMiB = 1024 * 1024;
  const bool whole = limit > 0 && limit % kMiB == 0;
  const QString n = QString::number(whole ? limit / kMiB : limit);
  return Lang(QStringLiteral("Le fichier ") + path + QStringLiteral(" est trop grand : la limite est de ") + n +
                  (whole ? QStringLiteral(" Mio.") : QStringLiteral(" octets.")),
              QStringLiteral("El fichero ") + path + QStringLiteral(" es demasiado grande: el límite es de ") + n +
                  (whole ? QStringLiteral(" MiB.") : QStringLiteral(" bytes.")),
              QStringLiteral("The file ") + path + QStringLiteral(" is too large: the limit is ") + n +
                  (whole ? QStringLiteral(" MiB.") : QStringLiteral(" bytes.")));
}

namespace {

// Opens a regular file for reading; its status in st. Refused before it is
// opened: opening a FIFO waits for a writer, and opening a device may act on
// it. Non-blocking, in case a FIFO took the file's place since the check.
// A file longer than maxBytes (when not negative) is refused before it is
// opened, and again once open.
int OpenRegularFile(const QByteArray& name, struct stat& st, qint64 maxBytes = -1) {
  if (::stat(name.constData(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) vb::Raise(vb::kErrFileNotFound, "file not found");
    vb::Raise(vb::kErrPathAccess, "cannot read the file");
  }
  if (!S_ISREG(st.st_mode)) vb::Raise(vb::kErrPathAccess, "not a regular file");
  if (maxBytes >= 0 && st.st_size > maxBytes) throw FileTooLarge(maxBytes);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) vb::Raise(vb::kErrFileNotFound, "file not found");
    vb::Raise(vb::kErrPathAccess, "cannot read the file");
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    vb::Raise(vb::kErrPathAccess, "not a regular file");
  }
  if (maxBytes >= 0 && st.st_size > maxBytes) {
    ::close(fd);
    throw FileTooLarge(maxBytes);
  }
  return fd;
}

// read(2) into buffer, again after an interruption; 0 at the end.
ssize_t ReadSome(int fd, char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) return n;
    if (errno != EINTR) vb::Raise(vb::kErrPathAccess, "cannot read the file");
  }
}

}  // namespace

QByteArray ReadFileBytes(const QString& path, qint64 maxBytes) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  Descriptor fd(OpenRegularFile(name, st, maxBytes));

  // One byte past the limit is enough to see that a file that grew since
  // is too large.
  const qint64 limit = maxBytes < std::numeric_limits<qint64>::max() ? maxBytes + 1 : maxBytes;
  QByteArray out;
  out.resize(std::min<qint64>(st.st_size + 1, limit));
  qint64 got = 0;
  for (;;) {
    if (got == out.size()) {
      if (got >= limit) throw FileTooLarge(maxBytes);
      out.resize(std::min<qint64>(got + 65536, limit));
    }
    const ssize_t n = ReadSome(fd.get(), out.data() + got, static_cast<size_t>(out.size() - got));
    if (n == 0) break;
    got += n;
  }
  if (got > maxBytes) throw FileTooLarge(maxBytes);
  out.resize(got);
  return out;
}

void ReadFileLines(const QString& path, qsizetype maxLineBytes,
                   const std::function<bool(QByteArrayView line, bool cut)>& each) {
  struct stat st {};
  Descriptor fd(OpenRegularFile(QFile::encodeName(path), st));
  constexpr size_t kPiece = 1 << 20;
  std::string piece(kPiece, '\0');
  QByteArray line;  // the part of a line that runs over from one piece into the next
  bool cut = false;
  bool afterCr = false;  // the piece before ended with CR: an LF first is its pair
  bool pending = false;  // a line has begun and not ended
  for (;;) {
    const ssize_t n = ReadSome(fd.get(), piece.data(), kPiece);
    if (n == 0) break;
    qsizetype start = 0;
    if (afterCr && piece[0] == '\n') start = 1;
    afterCr = false;
    for (qsizetype i = start; i < n; ++i) {
      const char c = piece[static_cast<size_t>(i)];
      if (c != '\r' && c != '\n') continue;
      QByteArrayView text(piece.data() + start, i - start);
      if (!line.isEmpty() || cut) {
        const qsizetype room = std::max<qsizetype>(0, maxLineBytes - line.size());
        if (text.size() > room) cut = true;
        line.append(text.first(std::min(room, text.size())));
        text = line;
      } else if (text.size() > maxLineBytes) {
        text = text.first(maxLineBytes);
        cut = true;
      }
      if (!each(text, cut)) return;
      line.clear();
      cut = false;
      pending = false;
      if (c == '\r') {
        if (i + 1 < n && piece[static_cast<size_t>(i) + 1] == '\n')
          ++i;
        else if (i + 1 == n)
          afterCr = true;
      }
      start = i + 1;
    }
    if (start < n) {
      const QByteArrayView rest(piece.data() + start, n - start);
      const qsizetype room = std::max<qsizetype>(0, maxLineBytes - line.size());
      if (rest.size() > room) cut = true;
      line.append(rest.first(std::min(room, rest.size())));
      pending = true;
    }
  }
  if (pending) each(line, cut);
}

FieldReader::FieldReader(QByteArray bytes, FieldFormat format) : data_(std::move(bytes)), format_(format) {}

bool FieldReader::atEnd() const { return pos_ >= data_.size(); }

bool FieldReader::atLineEnd() const {
  return pos_ < data_.size() && (data_[pos_] == '\r' || data_[pos_] == '\n');
}

void FieldReader::consumeLineEnd() {
  if (pos_ < data_.size() && data_[pos_] == '\r') {
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  } else if (pos_ < data_.size() && data_[pos_] == '\n') {
    ++pos_;
  }
}

void FieldReader::skipBlanks() {
  while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
}

// After a field: a comma or a line end that ends it is consumed.
void FieldReader::endField() {
  if (pos_ < data_.size() && data_[pos_] == ',') ++pos_;
  else consumeLineEnd();
}

int FieldReader::lineOfLastField() const {
  int line = 1;
  for (qsizetype i = 0; i < fieldStart_ && i < data_.size(); ++i) {
    if (data_[i] == '\n') ++line;
    else if (data_[i] == '\r' && (i + 1 >= data_.size() || data_[i + 1] != '\n')) ++line;
  }
  return line;
}

QByteArray FieldReader::rawField(bool* quoted) {
  fieldStart_ = pos_;
  if (atEnd()) vb::Raise(vb::kErrPastEnd, "input past end of file");
  skipBlanks();
  fieldStart_ = pos_;
  *quoted = false;
  QByteArray out;
  if (pos_ < data_.size() && data_[pos_] == '"') {
    *quoted = true;
    ++pos_;
    while (pos_ < data_.size() && data_[pos_] != '"') out += data_[pos_++];
    if (pos_ < data_.size()) ++pos_;  // the closing quote
    // Whatever follows the closing quote up to the field's end is dropped.
    while (pos_ < data_.size() && data_[pos_] != ',' && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
  } else {
    while (pos_ < data_.size() && data_[pos_] != ',' && data_[pos_] != '\r' && data_[pos_] != '\n')
      out += data_[pos_++];
    while (!out.isEmpty() && (out.back() == ' ' || out.back() == '\t')) out.chop(1);
  }
  endField();
  return out;
}

// A number in the free format: line ends before it are passed as blanks
// are; it ends at a blank, a comma or a line end; the blanks after it and
// one comma or line end that follows them belong to it.
QByteArray FieldReader::rawFreeNumber(bool* quoted) {
  fieldStart_ = pos_;
  if (atEnd()) vb::Raise(vb::kErrPastEnd, "input past end of file");
  while (pos_ < data_.size() &&
         (data_[pos_] == ' ' || data_[pos_] == '\t' || data_[pos_] == '\r' || data_[pos_] == '\n'))
    ++pos_;
  fieldStart_ = pos_;
  if (atEnd()) vb::Raise(vb::kErrPastEnd, "input past end of file");
  QByteArray out;
  *quoted = data_[pos_] == '"';
  if (*quoted) {
    ++pos_;
    while (pos_ < data_.size() && data_[pos_] != '"') out += data_[pos_++];
    if (pos_ < data_.size()) ++pos_;  // the closing quote
  }
  while (!*quoted && pos_ < data_.size()) {
    const char c = data_[pos_];
    if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') break;
    out += c;
    ++pos_;
  }
  skipBlanks();
  endField();
  return out;
}

double FieldReader::readNumber() {
  bool quoted = false;
  QByteArray f = format_ == FieldFormat::Free ? rawFreeNumber(&quoted) : rawField(&quoted);
  std::string s = f.trimmed().toStdString();
  if (s.empty()) return 0.0;
  // No number is this long: the field is none, as "abc" is, named by its
  // start (a message quotes no more of it).
  if (s.size() > vb::kMaxNumberText)
    vb::Raise(vb::kErrTypeMismatch, "not a number: " + s.substr(0, vb::kMaxNumberText + 1));
  size_t start = (s[0] == '+') ? 1 : 0;
  // The field as it stands names it in a message.
  const std::string field = s;
  // The exponent letter may also be D, as old writers give it.
  for (char& c : s)
    if (c == 'D' || c == 'd') c = 'e';
  // from_chars also takes "inf" and "nan"; a file never holds them as numbers.
  for (char c : s)
    if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E')
      vb::Raise(vb::kErrTypeMismatch, "not a number: " + field);
  double v = 0.0;
  const char* b = s.data() + start;
  const char* e = s.data() + s.size();
  auto res = std::from_chars(b, e, v, std::chars_format::general);
  if (res.ec == std::errc::invalid_argument || res.ptr != e) vb::Raise(vb::kErrTypeMismatch, "not a number: " + field);
  if (res.ec == std::errc::result_out_of_range) {
    size_t ep = s.find_first_of("eE");
    if (ep != std::string::npos && ep + 1 < s.size() && s[ep + 1] == '-') return 0.0;
    vb::Raise(vb::kErrOverflow, "number too large: " + s);
  }
  return v;
}

float FieldReader::readSingle() {
  double v = readNumber();
  if (std::abs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    vb::Raise(vb::kErrOverflow, "number too large for a single");
  return static_cast<float>(v);
}

int16_t FieldReader::readInteger() { return vb::CInt(readNumber()); }

QString FieldReader::readText() {
  bool quoted = false;
  return cp1252::Decode(rawField(&quoted));
}

QString FieldReader::readLine() {
  fieldStart_ = pos_;
  if (atEnd()) vb::Raise(vb::kErrPastEnd, "input past end of file");
  QByteArray out;
  while (pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n') out += data_[pos_++];
  consumeLineEnd();
  return cp1252::Decode(out);
}

void FieldReader::skipLine() {
  while (pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
  consumeLineEnd();
}

void TextWriter::writeLine(const QString& line) {
  bytes_ += cp1252::Encode(line);
  bytes_ += "\r\n";
}

namespace {

// The new file while it is written: removed on every way out unless it took
// the old file's place.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.isEmpty()) ::unlink(name_.constData());
  }

  // A file of a name nobody uses, created in folder; the system's error
  // number when it cannot be.
  int create(const QByteArray& folder, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const QByteArray name = folder + "/.tellumo-" +
                              QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
      fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd_ >= 0) {
        name_ = name;
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  // All of bytes, through short writes and interrupted calls; false at the
  // first error (a full disk, a file-size limit).
  bool write(const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
      const ssize_t n = ::write(fd_, p, static_cast<size_t>(left));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      p += n;
      left -= n;
    }
    return true;
  }

  // The old file's permission bits, and its owner where the system lets us
  // (root saving a user's file); a file system without them (a FAT memory
  // stick) refuses both, which is no reason to lose the save.
  void takeOver(const struct stat& old) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) (void)::fchown(fd_, old.st_uid, old.st_gid);
    (void)::fchmod(fd_, old.st_mode & 07777);
  }

  // On the disk and closed. Writes the system still buffers fail here at the
  // latest (a full disk on a network or delayed-allocation file system); a
  // file that cannot be synced at all (EINVAL) has nothing left to fail.
  bool finish() {
    if (::fsync(fd_) != 0 && errno != EINVAL) return false;
    // Linux releases the descriptor even when close is interrupted, and the
    // bytes are on the disk already: EINTR is no failure.
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 || errno == EINTR;
  }

  // Puts the file in target's place; the system's error number on failure.
  int replace(const QByteArray& target) {
    if (::rename(name_.constData(), target.constData()) != 0) return errno;
    name_.clear();
    return 0;
  }

 private:
  int fd_ = -1;
  QByteArray name_;
};

// The file a path names: a symbolic link is followed to its target, so that
// the save replaces the file the link points at rather than the link.
QString FinalTarget(const QString& path) {
  QString target = QFileInfo(path).absoluteFilePath();
  for (int depth = 0; depth < 40; ++depth) {
    QFileInfo info(target);
    if (!info.isSymLink()) break;
    target = info.symLinkTarget();
  }
  return target;
}

}  // namespace

QString WriteFailureReason(int number, const QString& path) {
  const QFileInfo target(path);
  if (target.isDir())
    return Lang(QStringLiteral("un dossier porte ce nom"), QStringLiteral("una carpeta tiene ese nombre"),
                QStringLiteral("a folder has that name"));
  if (number == vb::kErrPathNotFound || number == vb::kErrDeviceUnavailable) {
    // The nearest part of the path that is there: a file in a folder's
    // place says more than a missing folder.
    QFileInfo part(target.absolutePath());
    while (!part.exists() && part.absoluteFilePath() != part.absolutePath()) part.setFile(part.absolutePath());
    if (part.exists() && !part.isDir()) {
      const QString name = part.absoluteFilePath();
      return Lang(name + QStringLiteral(" est un fichier, pas un dossier"),
                  name + QStringLiteral(" es un fichero, no una carpeta"), name + QStringLiteral(" is a file, not a folder"));
    }
    return Lang(QStringLiteral("son dossier n'existe pas"), QStringLiteral("su carpeta no existe"),
                QStringLiteral("its folder does not exist"));
  }
  if (number == vb::kErrPermissionDenied)
    return Lang(QStringLiteral("écriture interdite"), QStringLiteral("escritura prohibida"),
                QStringLiteral("writing is not allowed there"));
  return Lang(QStringLiteral("erreur d'écriture"), QStringLiteral("error de escritura"), QStringLiteral("write error"));
}

QString FileNotWrittenText(int number, const QString& path) {
  const QString reason = WriteFailureReason(number, path);
  return Lang(QStringLiteral("Le fichier ") + path + QString::fromUtf8(" n'a pas pu être écrit (") + reason +
                  QStringLiteral(")."),
              QStringLiteral("No se ha podido escribir el fichero ") + path + QStringLiteral(" (") + reason +
                  QStringLiteral(")."),
              QStringLiteral("The file ") + path + QStringLiteral(" could not be written (") + reason +
                  QStringLiteral(")."));
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) vb::Raise(vb::kErrPathAccess, "no file name");
  const QString target = FinalTarget(path);
  const QByteArray targetName = QFile::encodeName(target);
  const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());

  struct stat st {};
  if (::stat(folder.constData(), &st) != 0) vb::Raise(SystemErrorNumber(errno), "cannot reach the folder");
  if (!S_ISDIR(st.st_mode)) vb::Raise(vb::kErrPathNotFound, "no such folder");

  struct stat old {};
  const bool exists = ::lstat(targetName.constData(), &old) == 0;
  if (!exists && errno != ENOENT) vb::Raise(SystemErrorNumber(errno), "cannot reach the file");
  if (exists) {
    // A folder, a device or a FIFO in the way is not replaced by a file (nor
    // a link that still points at a link after many steps).
    if (!S_ISREG(old.st_mode)) vb::Raise(vb::kErrPathAccess, "not a regular file");
    // A file that refuses writing is not replaced behind its back. The
    // system's own answer: it says yes to root, except on a read-only disk.
    if (::access(targetName.constData(), W_OK) != 0 && SystemErrorNumber(errno) == vb::kErrPermissionDenied)
      vb::Raise(vb::kErrPermissionDenied, "permission denied");
  }

  // A new file gets what the user's umask gives a new file; the replacement
  // of an old one is private until it has the old one's permissions.
  TemporaryFile tmp;
  if (int err = tmp.create(folder, exists ? 0600 : 0666)) vb::Raise(SystemErrorNumber(err), "cannot create the file");
  if (!tmp.write(bytes)) vb::Raise(vb::kErrPathAccess, "cannot write the file");
  if (exists) tmp.takeOver(old);
  if (!tmp.finish()) vb::Raise(vb::kErrPathAccess, "cannot write the file");
  if (int err = tmp.replace(targetName)) vb::Raise(SystemErrorNumber(err), "cannot replace the file");
}

}  // namespace tellumo
