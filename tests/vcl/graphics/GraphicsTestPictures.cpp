// A library that carries pictures and nothing else the tests call: its pictures must still
// reach every program that links it.
int graphicsTestPicturesVersion() {
    return 1;
}
