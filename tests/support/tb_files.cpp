#include "support/tb_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tablebase/descriptors.h"
#include "tablebase/index/enumeration.h"

namespace tbfiles {

// Ids start at 1, so 0 is left free to mean no class matches the name.
int32_t ClassOf(const std::string& name) {
  for (int32_t cls = 1; cls < TB_CLASSES; ++cls)
    if (name == tb_descriptors[cls].name) return cls;
  return 0;
}

std::string TableFileName(int32_t cls, int32_t side) {
  return std::string(tb_descriptors[cls].name) + (side == 0 ? ".nbw" : ".nbb");
}

int64_t TableLength(int32_t cls, int32_t side) { return tb_descriptors[cls].length[side]; }

// O_TRUNC empties an existing file, and ftruncate then extends it with zeros without writing data
// blocks. Both the sizing and the close must succeed.
bool MakeSparseFile(const std::string& path, int64_t length) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool sized = ftruncate(fd, static_cast<off_t>(length)) == 0;
  return close(fd) == 0 && sized;
}

std::string MakeTable(const std::string& dir, int32_t cls, int32_t side, int64_t change) {
  const std::string path = dir + "/" + TableFileName(cls, side);
  // change shifts the length off the required size. For example, -1 gives a table one byte short,
  // and 0 gives the exact length.
  return MakeSparseFile(path, TableLength(cls, side) + change) ? path : std::string();
}

bool PlantByte(const std::string& path, int64_t index, int8_t value) {
  // There is no O_CREAT, so the file must already exist. pwrite writes the single byte at offset
  // index.
  const int fd = open(path.c_str(), O_WRONLY);
  if (fd < 0) return false;
  const bool written = pwrite(fd, &value, 1, static_cast<off_t>(index)) == 1;
  return close(fd) == 0 && written;
}

const char* NameOf(NotAFile kind) {
  switch (kind) {
    case NotAFile::DIRECTORY: return "Directory";
    case NotAFile::FIFO: return "Fifo";
    case NotAFile::DEVICE_LINK: return "DeviceLink";
  }
  // This is reached only for a value outside the three enumerators.
  return "";
}

bool MakeNotAFile(const std::string& path, NotAFile kind) {
  switch (kind) {
    // Each call fails when something already stands at path.
    case NotAFile::DIRECTORY: return mkdir(path.c_str(), 0755) == 0;
    case NotAFile::FIFO: return mkfifo(path.c_str(), 0644) == 0;
    case NotAFile::DEVICE_LINK: return symlink("/dev/null", path.c_str()) == 0;
  }
  return false;
}

uint32_t IndexOf(const Table& t, int32_t cls, int32_t side, bool colours_reversed) {
  TbBuildEnumerations();
  TbPieceMap white, black;
  // The two maps come from the board's Array, so t must already hold the class's men.
  TbFillPieceMaps(t.Array, white, black);
  const TbIndexFn fn = tb_descriptors[cls].index_fn[side];
  // Reversed colours swap the maps and pass 1 in place of 0, so the board's Black is indexed as
  // the class's White.
  return colours_reversed ? fn(black, white, TB_NO_EP, 1) : fn(white, black, TB_NO_EP, 0);
}

}  // namespace tbfiles
