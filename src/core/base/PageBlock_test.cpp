// Page blocks: zeroed, aligned as asked, writable to the last byte, handed on by moving.
#include "base/PageBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace tolvane {
namespace {

TEST(PageBlock, ZeroedAlignedAndWritableThroughout) {
  // One byte, a size that is no page multiple, exactly 2 MiB at 2 MiB alignment, and an odd size
  // at 64 KiB alignment; alignment 0 asks for none.
  for (const auto& [size, alignment] : {std::pair<std::size_t, std::size_t>{1, 0},
                                        {100000, 0},
                                        {std::size_t{2} << 20, std::size_t{2} << 20},
                                        {12345, std::size_t{1} << 16}}) {
    TPageBlock block(size, alignment);
    unsigned char* const bytes = block.As<unsigned char>();
    ASSERT_NE(bytes, nullptr);
    // Size reports the bytes mapped, whole pages, so it may be more than asked.
    EXPECT_GE(block.Size(), size);
    if (alignment != 0) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignment, 0u);
    }
    // Every 997th byte is sampled, to check the zero fill over all pages without reading each
    // byte.
    for (std::size_t i = 0; i < size; i += 997) EXPECT_EQ(bytes[i], 0) << i;
    bytes[0] = 1;
    // Writing the last byte asked for checks that the mapping reaches it.
    bytes[size - 1] = 2;
    EXPECT_EQ(bytes[size - 1], 2);
  }
}

TEST(PageBlock, EmptyAndMovedBlocksHoldNothing) {
  EXPECT_EQ(TPageBlock().As<char>(), nullptr);
  // A zero size maps nothing and leaves the block empty.
  EXPECT_EQ(TPageBlock(0).As<char>(), nullptr);
  TPageBlock first(4096);
  first.As<char>()[10] = 'x';
  TPageBlock second(std::move(first));
  // Moving empties the source; move-assigning back into it then carries both the written byte and
  // the size, 4096.
  EXPECT_EQ(first.As<char>(), nullptr);
  EXPECT_EQ(second.As<char>()[10], 'x');
  first = std::move(second);
  EXPECT_EQ(first.As<char>()[10], 'x');
  EXPECT_EQ(first.Size(), 4096u);
}

}  // namespace
}  // namespace tolvane
