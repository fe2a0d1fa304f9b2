/*
 * Appends raw bytes to the end of the writer's buffer, which grows as needed.
 */
#include "platform/core/ByteStream.h"

namespace stin {

void ByteWriter::bytes(const void* data, std::size_t size) {
    const auto* from = static_cast<const unsigned char*>(data);
    m_out.insert(m_out.end(), from, from + size);
}

}  // namespace stin
