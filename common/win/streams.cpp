#include "common/win/streams.h"

#include <objbase.h>

#include <algorithm>

#include "common/files.h"

ComPtr<IStream> MakeMemoryStream(std::string_view bytes) {
  ComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(nullptr, /*fDeleteOnRelease=*/TRUE, stream.put()))) return {};
  if (!bytes.empty() && FAILED(stream->Write(bytes.data(), bytes.size(), nullptr))) return {};
  stream->Seek({}, STREAM_SEEK_SET, nullptr);
  return stream;
}

std::string ReadStream(IStream& stream) {
  STATSTG status{};
  if (FAILED(stream.Stat(&status, STATFLAG_NONAME))) return {};
  if (status.cbSize.QuadPart == 0 || status.cbSize.QuadPart > kLargestDataFile) return {};
  std::string bytes(status.cbSize.LowPart, '\0');
  ULONG count = 0;
  stream.Read(bytes.data(), status.cbSize.LowPart, &count);
  bytes.resize(std::min(count, status.cbSize.LowPart));
  return bytes;
}
