// Placeholder until the archive generator lands.
int main() { return 0; }
