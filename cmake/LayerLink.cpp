// Linked with one game layer and everything below it, never run: the link itself is the
// check that the layer calls nothing above it.
int main() { return 0; }
