// Placeholder until the run harness lands.
int main() { return 0; }
