// Loaded beside a program (LD_PRELOAD), notes each of its functions that runs, once, in the order in which they first
// run. It puts a breakpoint on the first byte of every function that LODEWORKS_REACHED_ENTRIES lists (hexadecimal
// offsets from where the program is loaded, one a line); the first run of one traps, and the handler puts the byte
// back, writes the offset to LODEWORKS_REACHED_OUT and lets the function run. A function costs one trap, so a run plays
// at nearly its own speed, which a simulating profiler would slow a hundredfold. Programs other than
// LODEWORKS_REACHED_PROGRAM (the bench that starts playtest, the empty window) are left alone.
//
//   g++ -O2 -shared -fPIC -o reached.so tools/code_order/reached.cpp
//
// tools/code_order/order_code runs it and turns the offsets into the linker's order; see docs/performance.md.

#include <link.h>
#include <signal.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned char Breakpoint = 0xCC;

struct Entry {
  std::uintptr_t offset;
  unsigned char original;
};

// Filled once before any of the program's own code runs, then only read by the handler.
std::vector<Entry>* entries = nullptr;
std::uintptr_t loadedAt = 0;
int output = -1;

bool SameFile(const char* a, const char* b) {
  char left[PATH_MAX], right[PATH_MAX];
  return realpath(a, left) && realpath(b, right) && std::strcmp(left, right) == 0;
}

// Writes without the C library's buffered output, which a signal handler may not use.
void WriteOffset(std::uintptr_t offset) {
  char text[24];
  int length = 0;
  char digits[20];
  int count = 0;
  do {
    digits[count++] = "0123456789abcdef"[offset % 16];
    offset /= 16;
  } while (offset);
  while (count) text[length++] = digits[--count];
  text[length++] = '\n';
  const int saved = errno;
  [[maybe_unused]] const ssize_t written = write(output, text, length);
  errno = saved;
}

void OnBreakpoint(int, siginfo_t*, void* context) {
  auto* machine = static_cast<ucontext_t*>(context);
  const std::uintptr_t address = machine->uc_mcontext.gregs[REG_RIP] - 1;
  const std::uintptr_t offset = address - loadedAt;
  const auto found = std::lower_bound(entries->begin(), entries->end(), offset,
                                      [](const Entry& entry, std::uintptr_t wanted) { return entry.offset < wanted; });
  if (found == entries->end() || found->offset != offset) {
    // A breakpoint of someone else's: let it do what it would have done.
    signal(SIGTRAP, SIG_DFL);
    raise(SIGTRAP);
    return;
  }
  // Two threads may trap on the same function at once; both put back the same byte and note it, which the reader of
  // the notes forgives.
  auto* code = reinterpret_cast<unsigned char*>(address);
  if (*code == Breakpoint) {
    *code = found->original;
    std::atomic_thread_fence(std::memory_order_seq_cst);
  }
  machine->uc_mcontext.gregs[REG_RIP] = static_cast<greg_t>(address);
  WriteOffset(offset);
}

// The program comes first. What the C library hands over lasts only for the call, so it is copied.
int FindProgram(dl_phdr_info* info, size_t, void* result) {
  *static_cast<dl_phdr_info*>(result) = *info;
  return 1;
}

// Lets the program's code be written, so that the handler can put its bytes back.
bool OpenCode(const dl_phdr_info& program) {
  const long page = sysconf(_SC_PAGESIZE);
  for (int index = 0; index < program.dlpi_phnum; ++index) {
    const ElfW(Phdr)& header = program.dlpi_phdr[index];
    if (header.p_type != PT_LOAD || !(header.p_flags & PF_X)) continue;
    const std::uintptr_t start = (program.dlpi_addr + header.p_vaddr) & ~static_cast<std::uintptr_t>(page - 1);
    const std::uintptr_t end = program.dlpi_addr + header.p_vaddr + header.p_memsz;
    if (mprotect(reinterpret_cast<void*>(start), end - start, PROT_READ | PROT_WRITE | PROT_EXEC) != 0) return false;
  }
  return true;
}

std::vector<Entry>* ReadEntries(const char* path) {
  FILE* file = std::fopen(path, "r");
  if (!file) return nullptr;
  auto* read = new std::vector<Entry>;
  unsigned long long offset = 0;
  while (std::fscanf(file, "%llx", &offset) == 1) read->push_back({static_cast<std::uintptr_t>(offset), 0});
  std::fclose(file);
  std::sort(read->begin(), read->end(), [](const Entry& a, const Entry& b) { return a.offset < b.offset; });
  read->erase(
      std::unique(read->begin(), read->end(), [](const Entry& a, const Entry& b) { return a.offset == b.offset; }),
      read->end());
  return read;
}

__attribute__((constructor)) void Start() {
  const char* program = std::getenv("LODEWORKS_REACHED_PROGRAM");
  const char* listed = std::getenv("LODEWORKS_REACHED_ENTRIES");
  const char* notes = std::getenv("LODEWORKS_REACHED_OUT");
  if (!program || !listed || !notes || !SameFile("/proc/self/exe", program)) return;
  dl_phdr_info found{};
  dl_iterate_phdr(FindProgram, &found);
  entries = found.dlpi_phdr ? ReadEntries(listed) : nullptr;
  if (!entries || !OpenCode(found)) {
    std::fprintf(stderr, "reached: cannot trace %s\n", program);
    return;
  }
  output = open(notes, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (output < 0) {
    std::fprintf(stderr, "reached: cannot write %s\n", notes);
    return;
  }
  loadedAt = found.dlpi_addr;
  struct sigaction action {};
  action.sa_sigaction = OnBreakpoint;
  action.sa_flags = SA_SIGINFO | SA_RESTART | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTRAP, &action, nullptr);
  for (Entry& entry : *entries) {
    auto* code = reinterpret_cast<unsigned char*>(loadedAt + entry.offset);
    entry.original = *code;
    *code = Breakpoint;
  }
}

}  // namespace
