package hosttest;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Lets a test make the game's host requests from code that only sees the given jars: the JNI looks
 * the host class up through the class loader of the native method that is running.
 */
public final class IsolatedCaller {
    private IsolatedCaller() {
    }

    /** Bound by the test to the requests it wants to make. */
    public static native void run();

    /** This class again, loaded by a loader that sees the given jars and nothing of the class path. */
    public static Class<?> loadWith(String[] jars) throws Exception {
        URL[] urls = new URL[jars.length];
        for (int i = 0; i < jars.length; ++i) {
            urls[i] = new File(jars[i]).toURI().toURL();
        }
        return Class.forName(IsolatedCaller.class.getName(), true, new URLClassLoader(urls, null));
    }
}
