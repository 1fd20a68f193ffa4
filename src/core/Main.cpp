// Program entry; the start-up sequence grows here as the subsystems arrive.
int main(int, char**)
{
    return 0;
}
