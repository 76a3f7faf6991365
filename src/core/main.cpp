// tallyrook: start-up, the record loop and the end of the run.
int main() { return 0; }
