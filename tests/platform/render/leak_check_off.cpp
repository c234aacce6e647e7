// The software GL rasteriser keeps worker threads alive past main(); the
// leak checker's exit-time tracer crashes against them now and then. Leak
// checks stay on for every other test binary; AddressSanitizer itself stays
// on here.
extern "C" int __lsan_is_turned_off() {
  return 1;
}
