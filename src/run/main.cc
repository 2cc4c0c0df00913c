#include "platform/posix_platform.h"
#include "run/run_order.h"

int main(int argc, char** argv) {
  xferview::PosixPlatform platform;
  const int status = xferview::RunXferview(platform, argc, argv);
  platform.FlushConsole();
  return status;
}
