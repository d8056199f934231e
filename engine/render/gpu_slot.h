// Backend data attached to a CPU-side resource (mesh, texture), released together with it.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

struct GpuSlot {
  std::shared_ptr<void> data;  // owned by the GL backend; its deleter frees the GL objects
  uint64_t version = 0;        // resource version the data was built from
};

}  // namespace eng
