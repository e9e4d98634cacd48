/* Preloaded after AddressSanitizer's runtime into the Ardour programs of the
 * DAW checks. Linked with -z initfirst, its constructor runs before every
 * other library's, and its one allocation starts ASan there. Left to start
 * at the first allocation it meets, ASan would start inside another
 * library's constructor: in ardour7-export that is libgpg-error's, inside
 * the C library's translation lock, and the program deadlocks later in
 * bindtextdomain. The pointer is volatile so that the compiler keeps the
 * allocation. */
#include <stdlib.h>

__attribute__((constructor)) static void start_the_allocator(void)
{
    void *volatile block = malloc(1);
    free(block);
}
